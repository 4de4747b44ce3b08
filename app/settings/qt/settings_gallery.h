#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>

class QQmlEngine;

namespace nimbril::SettingsGallery {

// Draws every settings scenario light and then dark into "<folder>/<name>-<variant>.png" (the
// folder made with its parents) and reports like every render mode: the written paths on
// `out`, joined by line feeds plus one; "failed: <name>-<variant>" on `err` for a picture that
// drew nothing (a pane this build has no view for) or whose file could not be written. The
// settings live in memory: a render writes its pictures and nothing else. The sample extensions
// take what they show of the application's own from `shippedExtensions` (none: nothing ships).
void run(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& shippedExtensions,
         QQmlEngine& engine, std::FILE* out, std::FILE* err);

}  // namespace nimbril::SettingsGallery
