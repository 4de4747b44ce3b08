#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/gallery/scenario.h"

class QQmlEngine;

namespace nimbril {

// Draws scenes into "<folder>/<name>.png" one after the other and reports them the way every
// render mode does: the written paths on `out`, one a line, followed by one line feed (a lone
// line feed when none was written); "failed: <name>" on `err` for a scene that drew nothing or
// whose file could not be written. The folder is made with its parents; when that fails the
// writes fail one by one. Every scene is drawn at `now`, the moment its builders were given.
void writeScenes(const std::vector<Scenario>& scenes, const std::filesystem::path& folder,
                 const std::function<bool(const Scenario&)>& wanted, double now, QQmlEngine& engine, std::FILE* out,
                 std::FILE* err);

// Scenes built a batch at a time.
using SceneBatch = std::function<std::vector<Scenario>()>;

// The same over batches: each is built when its turn comes and let go once its scenes are drawn,
// so a run holds one batch's scenes at a time, and a batch may answer none.
void writeScenes(const std::vector<SceneBatch>& batches, const std::filesystem::path& folder,
                 const std::function<bool(const Scenario&)>& wanted, double now, QQmlEngine& engine, std::FILE* out,
                 std::FILE* err);

}  // namespace nimbril
