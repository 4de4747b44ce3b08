#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/wired.h"
#include "app/platform/file_watch/folder_watcher.h"
#include "app/system/support_paths.h"

namespace nimbril {

// The watcher behind an extension's `triggers.watch` folders: reports the folders in which
// something changed, a burst of changes gathered into one report. Dropping it stops it.
class ExtensionFileWatcher {
public:
    static constexpr double kLatencySeconds = 0.3;

    // Keeps the folders with "~" expanded from HOME; starts nothing.
    ExtensionFileWatcher(const std::vector<std::string>& paths, FolderWatcherFactory& watchers,
                         const SupportPaths::EnvironmentLookup& environment = SupportPaths::processEnvironment);

    // Starts watching; does nothing when already watching or when there are no folders.
    void start();

    const std::vector<std::filesystem::path>& paths() const { return m_paths; }

    // Receives each report; set by the owner after construction.
    Wired<void(const std::vector<std::string>& folders)> onChange{"ExtensionFileWatcher::onChange"};

private:
    std::vector<std::filesystem::path> m_paths;
    FolderWatcherFactory& m_watchers;
    std::unique_ptr<FolderWatcher> m_watcher;
};

// "~" and a leading "~/" stand for the home folder; any other path is kept as it is.
std::filesystem::path expandingTilde(const std::string& path, const std::filesystem::path& home);

}  // namespace nimbril
