#include "app/platform/file_watch/inotify_folder_watcher.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

#include "app/platform/log.h"

namespace nimbril {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCategory = "app.nimbril.mac.platform";

// Changes to entries and to the folder itself; reads and opens are not changes.
constexpr std::uint32_t kChangeMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_FROM |
                                      IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool isSkippedFolderName(std::string_view name) { return name == "node_modules" || name == ".git"; }

}  // namespace

InotifyFolderWatcher::InotifyFolderWatcher(const std::vector<fs::path>& folders, Scheduler& scheduler,
                                           double latencySeconds, FolderWatcherFactory::Handler handler)
    : m_roots(folders),
      m_handler(std::move(handler)),
      m_batcher(scheduler, latencySeconds, [this](const std::vector<std::string>& batch) { deliver(batch); }),
      m_nextSlice(scheduler) {
    if (folders.empty()) return;
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) {
        logWarning(kCategory, std::string("Could not watch folders: ") + std::strerror(errno));
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    // Last root at the back: the walk takes folders from there, so the first root goes first.
    for (auto root = m_roots.rbegin(); root != m_roots.rend(); ++root) m_setUp.emplace_back(*root, true);
    setUpSlice();
}

void InotifyFolderWatcher::setUpSlice() {
    walk(m_setUp, kFoldersPerSlice, nullptr);
    if (!m_setUp.empty() && m_fd >= 0) m_nextSlice.schedule(0, [this] { setUpSlice(); });
}

InotifyFolderWatcher::~InotifyFolderWatcher() { stop(); }

void InotifyFolderWatcher::stop() {
    if (m_notifier) {
        m_notifier->setEnabled(false);
        QObject::disconnect(m_notifier.get(), nullptr, nullptr, nullptr);
        // Stopping may happen inside the notifier's own signal, so it goes once that is over.
        m_notifier.release()->deleteLater();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_folders.clear();
    m_setUp.clear();
    m_nextSlice.cancel();
    m_batcher.stop();
    m_handler = nullptr;
}

bool InotifyFolderWatcher::addWatch(const fs::path& folder, bool isRoot) {
    if (m_folders.size() >= kMaxFolders) {
        reportCap();
        return false;
    }
    // A watched folder given as a link is followed; links met below it are not.
    const std::uint32_t mask = isRoot ? kChangeMask : kChangeMask | IN_DONT_FOLLOW;
    const int wd = ::inotify_add_watch(m_fd, folder.c_str(), mask);
    if (wd >= 0) {
        m_folders[wd] = folder.string();
        return true;
    }
    // Said once per process: watchers are made again after every rescan and would repeat it.
    static std::atomic<bool> reportedExhaustion = false;
    if (errno == ENOSPC && !reportedExhaustion.exchange(true)) {
        logWarning(kCategory, "Ran out of inotify watches at " + folder.string() +
                                  "; changes in folders not yet watched go unnoticed "
                                  "(raise fs.inotify.max_user_watches)");
    }
    return false;
}

void InotifyFolderWatcher::reportCap() {
    if (m_reportedCap) return;
    m_reportedCap = true;
    logWarning(kCategory, "Watching only " + std::to_string(kMaxFolders) + " folders below " +
                              m_roots.front().string() + "; changes in the others go unnoticed");
}

void InotifyFolderWatcher::watchTree(const fs::path& folder, bool isRoot, std::vector<std::string>* found) {
    Walk pending{{folder, isRoot}};
    walk(pending, kMaxFolders, found);
}

void InotifyFolderWatcher::walk(Walk& pending, std::size_t limit, std::vector<std::string>* found) {
    for (std::size_t entered = 0; !pending.empty() && entered < limit; ++entered) {
        // At the cap the rest of the walk would only find folders it may not watch.
        if (m_folders.size() >= kMaxFolders) {
            reportCap();
            pending.clear();
            break;
        }
        auto [current, root] = std::move(pending.back());
        pending.pop_back();
        if (!addWatch(current, root)) continue;
        if (found) found->push_back(current.string());
        std::error_code error;
        for (fs::directory_iterator it(current, error), end; !error && it != end; it.increment(error)) {
            std::error_code statusError;
            if (!it->is_directory(statusError) || it->is_symlink(statusError)) continue;
            if (isSkippedFolderName(it->path().filename().native())) continue;
            pending.emplace_back(it->path(), false);
        }
    }
}

void InotifyFolderWatcher::forgetTree(const std::string& folder) {
    const std::string inside = folder + "/";
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (it->second == folder || it->second.starts_with(inside)) {
            ::inotify_rm_watch(m_fd, it->first);
            it = m_folders.erase(it);
        } else {
            ++it;
        }
    }
}

void InotifyFolderWatcher::readEvents() {
    std::vector<std::string> changed;
    alignas(inotify_event) char buffer[16 * 1024];
    while (m_fd >= 0) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0) break;  // EAGAIN: all read for now
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: every watched folder may have changed.
                for (const fs::path& root : m_roots) changed.push_back(root.string());
                continue;
            }
            const auto found = m_folders.find(event->wd);
            if (found == m_folders.end()) continue;
            if (event->mask & IN_IGNORED) {
                m_folders.erase(found);
                continue;
            }
            const std::string folder = found->second;
            changed.push_back(folder);
            if (!(event->mask & IN_ISDIR) || event->len == 0) continue;
            const std::string name(event->name);
            if (isSkippedFolderName(name)) continue;
            const std::string child = folder + "/" + name;
            if (event->mask & IN_MOVED_FROM) forgetTree(child);
            if (event->mask & (IN_CREATE | IN_MOVED_TO)) watchTree(child, false, &changed);
        }
    }
    // Last: the handler may stop or destroy this watcher.
    m_batcher.add(changed);
}

void InotifyFolderWatcher::deliver(const std::vector<std::string>& folders) {
    if (!m_handler) return;
    // A copy: the handler may destroy this watcher, and with it `m_handler`.
    const auto handler = m_handler;
    handler(folders);
}

std::unique_ptr<FolderWatcher> InotifyFolderWatcherFactory::watch(const std::vector<fs::path>& folders,
                                                                  double latencySeconds, Handler handler) {
    return std::make_unique<InotifyFolderWatcher>(folders, m_scheduler, latencySeconds, std::move(handler));
}

}  // namespace nimbril
