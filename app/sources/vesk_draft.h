#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/layout_content.h"
#include "app/model/stat_content.h"
#include "app/model/typed_value.h"
#include "app/model/vesk_action.h"
#include "app/model/vesk_payload.h"
#include "app/model/vesk_state.h"

namespace nimbril {

// A card as a built-in source describes it. The source context adds what every built-in
// card has in common (id, version, sequence, time, relay, caps) when it turns it into a
// payload. Sources keep the last one shown and compare to skip unchanged cards.
struct VeskDraft {
    std::string key;  // the card id is "<source id>/<key>"
    VeskState state = VeskState::Idle;
    std::string title;
    std::optional<std::string> subtitle;
    std::optional<std::string> icon;
    LayoutContent content;
    std::vector<Fact> facts;
    std::vector<VeskAction> actions;
    std::optional<std::string> url;
    std::optional<double> staleAfter;  // seconds since 1970

    VeskPayload payload(std::string_view sourceID, std::int64_t seq, double emittedAt) const;

    friend bool operator==(const VeskDraft&, const VeskDraft&) = default;
};

// The second card shape, for sources that keep the key apart and want a short text. It has
// no key, address or stale time.
struct ShownVesk {
    VeskState state = VeskState::Idle;
    std::string title;
    std::optional<std::string> subtitle;
    std::optional<std::string> icon;
    LayoutContent content;
    std::vector<Fact> facts;
    std::vector<VeskAction> actions;
    std::optional<std::string> short_;

    // Under an id the caller chooses, with sequence number 1: how the gallery draws it.
    VeskPayload payload(std::string id, double now) const { return payload(std::move(id), 1, now); }
    VeskPayload payload(std::string id, std::int64_t seq, double emittedAt) const;

    friend bool operator==(const ShownVesk&, const ShownVesk&) = default;
};

// The most facts a built-in card carries.
inline constexpr std::size_t kMaxCardFacts = 4;

// The content of cards that carry only words (notices: signed out, loading, needs setup):
// a stat with the empty text and nothing else.
StatContent messageStatContent();

// The card id of a source's card: "<source id>/<key>".
std::string cardID(std::string_view sourceID, std::string_view key);

}  // namespace nimbril
