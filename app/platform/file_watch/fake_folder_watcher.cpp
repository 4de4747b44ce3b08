#include "app/platform/file_watch/fake_folder_watcher.h"

#include <algorithm>

namespace nimbril {

FakeFolderWatcher::FakeFolderWatcher(std::vector<std::filesystem::path> folders, double latencySeconds,
                                     FolderWatcherFactory::Handler handler, std::weak_ptr<LiveList> live)
    : m_folders(std::move(folders)), m_latency(latencySeconds), m_handler(std::move(handler)), m_live(std::move(live)) {
    if (auto list = m_live.lock()) list->push_back(this);
}

FakeFolderWatcher::~FakeFolderWatcher() {
    if (auto list = m_live.lock()) std::erase(*list, this);
}

void FakeFolderWatcher::fire(const std::vector<std::string>& folders) {
    if (m_stopped || !m_handler) return;
    const auto handler = m_handler;
    handler(folders);
}

FakeFolderWatcherFactory::FakeFolderWatcherFactory() : m_live(std::make_shared<FakeFolderWatcher::LiveList>()) {}

std::unique_ptr<FolderWatcher> FakeFolderWatcherFactory::watch(const std::vector<std::filesystem::path>& folders,
                                                               double latencySeconds, Handler handler) {
    return std::make_unique<FakeFolderWatcher>(folders, latencySeconds, std::move(handler), m_live);
}

std::vector<FakeFolderWatcher*> FakeFolderWatcherFactory::liveWatchers() const { return *m_live; }

FakeFolderWatcher* FakeFolderWatcherFactory::watcherOf(const std::filesystem::path& folder) const {
    for (FakeFolderWatcher* watcher : *m_live) {
        if (watcher->isStopped()) continue;
        const auto& folders = watcher->folders();
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) return watcher;
    }
    return nullptr;
}

}  // namespace nimbril
