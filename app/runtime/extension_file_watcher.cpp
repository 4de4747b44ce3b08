#include "app/runtime/extension_file_watcher.h"

namespace nimbril {

std::filesystem::path expandingTilde(const std::string& path, const std::filesystem::path& home) {
    if (path == "~") return home;
    if (path.starts_with("~/")) return home / std::filesystem::path(path.substr(2)).relative_path();
    return path;
}

ExtensionFileWatcher::ExtensionFileWatcher(const std::vector<std::string>& paths, FolderWatcherFactory& watchers,
                                           const SupportPaths::EnvironmentLookup& environment)
    : m_watchers(watchers) {
    const auto home = SupportPaths::homeFolder(environment);
    for (const std::string& path : paths) m_paths.push_back(expandingTilde(path, home));
}

void ExtensionFileWatcher::start() {
    if (m_watcher || m_paths.empty()) return;
    m_watcher = m_watchers.watch(m_paths, kLatencySeconds, [this](const std::vector<std::string>& folders) {
        // A copy: the owner may drop this watcher from inside its handler.
        const auto handler = onChange;
        handler(folders);
    });
}

}  // namespace nimbril
