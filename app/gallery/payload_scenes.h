#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/gallery/scenario.h"
#include "app/model/json_reader.h"
#include "app/model/vesk_payload.h"

namespace nimbril {

// What the payload renderer makes of a payload file, before anything is drawn: the payloads,
// their sources and the scenes of them. Plain C++.
namespace PayloadScenes {

// Why a payload file gives no cards; `description` is the sentence after "render-payloads: ".
struct InputError {
    std::string description;
};

// The payloads of a file, in file order: a list of payloads, an object whose "payloads" holds
// that list (null included, which is a decoding error), or one payload object. Fails on text
// that is not JSON, a top level that is neither a list nor an object, a payload that does not
// read (the readable sentence with the path of the bad key), a payload larger than a card may be
// once it reaches the application (`local_api::kPayloadLimitBytes`, as the local API refuses
// it), or no payload at all (naming `inputPath`).
Result<std::vector<VeskPayload>, InputError> decode(std::string_view bytes, const VeskDecoderSettings& settings,
                                                    const std::string& inputPath);

// The sources of the extensions in `<resources>/Extensions/*/package.json` by extension id: the
// "nimbril" manifest's "id", "title" (else the id), "icon" and "color" (a tint name exactly as
// written). Entries that cannot be read are skipped; a later entry with the same id wins.
std::map<std::string, VeskSource> bundledManifests(const std::optional<std::filesystem::path>& resources);

// The source a payload is filed under: its shipped extension's (by the id's first "/" piece),
// else one whose id and title are that piece ("extension" for an empty id); `title` replaces
// the title when not empty, `color` in any case the tint when it names one.
VeskSource sourceFor(const VeskPayload& payload, const std::map<std::string, VeskSource>& manifests,
                     const std::optional<std::string>& title, const std::optional<std::string>& color);

// The index in a scene name: two digits up to 99, three from 100.
std::string sceneIndex(std::size_t position);

// The scenes of a file's cards, received at `now`: "compact", "expanded-list", then "peek-NN"
// and "hero-NN" for each payload, 2 + 2n in all. Each peek holds every card, so the scenes are
// made a few at a time, when they are drawn: a run then holds one payload's scenes, never n
// peeks of n cards.
class ScenePlan {
public:
    ScenePlan(const std::vector<VeskPayload>& payloads, const std::vector<VeskSource>& sources, double now);

    std::size_t payloadCount() const { return m_vesks.size(); }
    // "compact" and "expanded-list", of every card.
    std::vector<Scenario> overview() const;
    // "peek-NN" and "hero-NN" of the payload at `index`.
    std::vector<Scenario> ofPayload(std::size_t index) const;
    // Every scene, in order.
    std::vector<Scenario> all() const;

private:
    std::vector<Vesk> m_vesks;
};

}  // namespace PayloadScenes
}  // namespace nimbril
