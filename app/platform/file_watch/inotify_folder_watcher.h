#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QSocketNotifier>

#include "app/platform/file_watch/change_batcher.h"
#include "app/platform/file_watch/folder_watcher.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// Watches folder trees through inotify, read on the Qt event loop of the thread that made it.
// inotify is not recursive, so every folder gets a watch of its own: new folders are watched
// as they appear (and reported with what they already hold), gone ones are forgotten. Links
// to folders below the watched ones are not entered, nor are "node_modules" and ".git", which
// hold many folders and nothing an extension's build changes. Running out of watches is logged
// once; what is watched by then stays watched.
//
// A watcher keeps to kMaxFolders folders (said once in the log when it stops there), and its
// first walk through the trees goes in slices of kFoldersPerSlice folders on the event loop, so
// a huge tree never holds up the thread that made it.
class InotifyFolderWatcher final : public FolderWatcher {
public:
    static constexpr std::size_t kMaxFolders = 2000;
    static constexpr std::size_t kFoldersPerSlice = 100;

    InotifyFolderWatcher(const std::vector<std::filesystem::path>& folders, Scheduler& scheduler, double latencySeconds,
                         FolderWatcherFactory::Handler handler);
    ~InotifyFolderWatcher() override;
    InotifyFolderWatcher(const InotifyFolderWatcher&) = delete;
    InotifyFolderWatcher& operator=(const InotifyFolderWatcher&) = delete;

    void stop() override;

private:
    using Walk = std::vector<std::pair<std::filesystem::path, bool>>;  // folders to enter, root or not

    // Watches `folder` and the folders below it, adding each one watched to `found`.
    void watchTree(const std::filesystem::path& folder, bool isRoot, std::vector<std::string>* found);
    // Watches up to `limit` folders of `walk`, queueing their sub-folders on it.
    void walk(Walk& walk, std::size_t limit, std::vector<std::string>* found);
    void setUpSlice();
    void reportCap();
    bool addWatch(const std::filesystem::path& folder, bool isRoot);
    void forgetTree(const std::string& folder);
    void readEvents();
    void deliver(const std::vector<std::string>& folders);

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::vector<std::filesystem::path> m_roots;
    std::map<int, std::string> m_folders;  // watch descriptor to folder path
    FolderWatcherFactory::Handler m_handler;
    ChangeBatcher m_batcher;
    Walk m_setUp;  // what the first walk has yet to enter
    ScheduledTask m_nextSlice;
    bool m_reportedCap = false;
};

// Makes inotify watchers whose gathered batches wait on `scheduler`.
class InotifyFolderWatcherFactory final : public FolderWatcherFactory {
public:
    explicit InotifyFolderWatcherFactory(Scheduler& scheduler) : m_scheduler(scheduler) {}

    std::unique_ptr<FolderWatcher> watch(const std::vector<std::filesystem::path>& folders, double latencySeconds,
                                         Handler handler) override;

private:
    Scheduler& m_scheduler;
};

}  // namespace nimbril
