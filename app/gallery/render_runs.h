#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

class QQmlEngine;

namespace nimbril {

// The two offline render modes of this area. Each draws its scenes off screen into PNG files,
// prints the written paths and returns the process's exit status. Main thread only, with the
// application object made and the QML module started.
namespace RenderRuns {

// Every gallery scenario whose name holds `filter` (case-sensitive; none: all of them).
// Always 0.
int gallery(const std::filesystem::path& folder, const std::optional<std::string>& filter, QQmlEngine& engine,
            std::FILE* out, std::FILE* err);

struct PayloadRequest {
    std::filesystem::path input;
    std::filesystem::path folder;
    // None or empty: each source keeps its title.
    std::optional<std::string> sourceTitle;
    std::optional<std::string> color;
};

// The cards of a payload file in the compact, list, peek and detail scenes; sources from the
// shipped extensions under `resources`. Input that gives no card prints
// "render-payloads: <reason>" and answers 1 with nothing written, not even the folder.
int payloads(const PayloadRequest& request, const std::optional<std::filesystem::path>& resources, QQmlEngine& engine,
             std::FILE* out, std::FILE* err);

}  // namespace RenderRuns
}  // namespace nimbril
