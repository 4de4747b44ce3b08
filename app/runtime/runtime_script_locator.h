#pragma once

#include "app/base/result.h"
#include "app/runtime/child_environment.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Finds the script the runtime child runs: the copy in the application's resources, else the
// file NIMBRIL_RUNTIME_SCRIPT names, else a development build near the application.
namespace nimbril::RuntimeScriptLocator {

inline constexpr std::string_view kResourcesScript = "runtime/host.js";
inline constexpr std::string_view kDevelopmentScript = "runtime/dist/host.js";
inline constexpr const char* kVariable = "NIMBRIL_RUNTIME_SCRIPT";
// The folder a development search starts in and the parents after it.
inline constexpr int kDevelopmentFolders = 8;

struct ScriptNotFound {
    std::string description() const {
        return "No runtime/dist/host.js was found. Set NIMBRIL_RUNTIME_SCRIPT for development.";
    }
    friend bool operator==(const ScriptNotFound&, const ScriptNotFound&) = default;
};

using FileExists = std::function<bool(const std::filesystem::path&)>;

// `resources` is the application's resource folder when it has one; `prefixParent` the folder
// the development search starts in (the parent of the installation prefix).
Result<std::filesystem::path, ScriptNotFound> locate(const std::optional<std::filesystem::path>& resources,
                                                     const Environment& environment,
                                                     const std::optional<std::filesystem::path>& prefixParent,
                                                     const FileExists& exists);

// runtime/dist/host.js in `start` or one of its first seven parents.
std::optional<std::filesystem::path> discoverDevelopmentScript(const std::filesystem::path& start,
                                                               const FileExists& exists);

}  // namespace nimbril::RuntimeScriptLocator
