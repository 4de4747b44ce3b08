#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/gallery/payload_scenes.h"
#include "app/gallery/scenario.h"
#include "app/runtime/http_request_parser.h"

class QQmlEngine;

namespace nimbril {

// The two offline render modes of this area. Each draws its scenes off screen into PNG files,
// prints the written paths and returns the process's exit status. Main thread only, with the
// application object made and the QML module started.
namespace RenderRuns {

// Every gallery scenario whose name holds `filter` (case-sensitive; none: all of them), built
// and drawn at `now`, the run's one moment. Without a promo pack, a run of every scenario or one
// whose filter picked none says on `err` why the storyboard's were not drawn. Always 0.
int gallery(const std::filesystem::path& folder, const std::optional<std::string>& filter, double now,
            QQmlEngine& engine, std::FILE* out, std::FILE* err);

struct PayloadRequest {
    std::filesystem::path input;
    std::filesystem::path folder;
    // None or empty: each source keeps its title.
    std::optional<std::string> sourceTitle;
    std::optional<std::string> color;
};

// The most of a payload file that is read: what the local API takes in one request. A larger
// file, or one without end, is refused once that much has been read.
inline constexpr auto kPayloadFileLimitBytes = static_cast<std::size_t>(HTTPRequestParser::kBodyLimit);

// The scenes of a payload file's cards: compact, list, peek and detail, with sources from the
// shipped extensions under `resources`. Needs no application object, so input that gives no
// card is refused before anything else happens: "render-payloads: <reason>" on `err` and none.
std::optional<PayloadScenes::ScenePlan> payloadScenes(const PayloadRequest& request,
                                                      const std::optional<std::filesystem::path>& resources,
                                                      std::FILE* err);

// Draws the payload scenes into the request's folder, a payload's scenes at a time. Always 0.
int payloads(const PayloadScenes::ScenePlan& plan, const std::filesystem::path& folder, QQmlEngine& engine,
             std::FILE* out, std::FILE* err);

}  // namespace RenderRuns
}  // namespace nimbril
