#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/file_watch/folder_watcher.h"

namespace nimbril {

// A watcher that reports only what a test fires by hand.
class FakeFolderWatcher final : public FolderWatcher {
public:
    using LiveList = std::vector<FakeFolderWatcher*>;

    // Enters itself in `live` and leaves it when destroyed, if the list still exists.
    FakeFolderWatcher(std::vector<std::filesystem::path> folders, double latencySeconds,
                      FolderWatcherFactory::Handler handler, std::weak_ptr<LiveList> live = {});
    ~FakeFolderWatcher() override;
    FakeFolderWatcher(const FakeFolderWatcher&) = delete;
    FakeFolderWatcher& operator=(const FakeFolderWatcher&) = delete;

    void stop() override { m_stopped = true; }

    const std::vector<std::filesystem::path>& folders() const { return m_folders; }
    double latencySeconds() const { return m_latency; }
    bool isStopped() const { return m_stopped; }
    // Calls the handler with these folders, unless the watcher was stopped.
    void fire(const std::vector<std::string>& folders);

private:
    std::vector<std::filesystem::path> m_folders;
    double m_latency;
    FolderWatcherFactory::Handler m_handler;
    std::weak_ptr<LiveList> m_live;
    bool m_stopped = false;
};

// Makes fake watchers and keeps sight of those still alive, so a test can find and fire them.
class FakeFolderWatcherFactory final : public FolderWatcherFactory {
public:
    FakeFolderWatcherFactory();

    std::unique_ptr<FolderWatcher> watch(const std::vector<std::filesystem::path>& folders, double latencySeconds,
                                         Handler handler) override;

    // The watchers not yet destroyed, oldest first.
    std::vector<FakeFolderWatcher*> liveWatchers() const;
    // The live, unstopped watcher whose folders include `folder`; null when there is none.
    FakeFolderWatcher* watcherOf(const std::filesystem::path& folder) const;

private:
    std::shared_ptr<FakeFolderWatcher::LiveList> m_live;
};

}  // namespace nimbril
