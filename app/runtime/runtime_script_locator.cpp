#include "app/runtime/runtime_script_locator.h"

namespace nimbril::RuntimeScriptLocator {

Result<std::filesystem::path, ScriptNotFound> locate(const std::optional<std::filesystem::path>& resources,
                                                     const Environment& environment,
                                                     const std::optional<std::filesystem::path>& prefixParent,
                                                     const FileExists& exists) {
    if (resources) {
        const auto script = *resources / kResourcesScript;
        if (exists(script)) return script;
    }
    // A variable that names a missing file is a mistake to show, not a reason to look further.
    if (auto variable = environment.find(kVariable); variable != environment.end() && !variable->second.empty()) {
        const std::filesystem::path script = variable->second;
        if (exists(script)) return script;
        return ScriptNotFound{};
    }
    if (prefixParent)
        if (auto script = discoverDevelopmentScript(*prefixParent, exists)) return *script;
    return ScriptNotFound{};
}

std::optional<std::filesystem::path> discoverDevelopmentScript(const std::filesystem::path& start,
                                                               const FileExists& exists) {
    std::filesystem::path folder = start.lexically_normal();
    // "a/b/" names the same folder as "a/b"; its parent is "a".
    if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
    for (int i = 0; i < kDevelopmentFolders; ++i) {
        const auto script = folder / kDevelopmentScript;
        if (exists(script)) return script;
        const auto parent = folder.parent_path();
        if (parent == folder || parent.empty()) return std::nullopt;
        folder = parent;
    }
    return std::nullopt;
}

}  // namespace nimbril::RuntimeScriptLocator
