#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nimbril {

// Watches folders and everything below them for changes and hands the folders in which
// something changed to a handler, on the thread that started the watching. Dropping the
// watcher stops it.
class FolderWatcher {
public:
    virtual ~FolderWatcher() = default;
    // Ends the watching. Once it returns the handler is never called again, also when it is
    // called from inside the handler.
    virtual void stop() = 0;
};

// Makes folder watchers; the application has one on its event loop, tests a hand-fired fake.
class FolderWatcherFactory {
public:
    // The folders (at any depth below the watched ones) in which something changed, each once.
    using Handler = std::function<void(const std::vector<std::string>& folders)>;

    virtual ~FolderWatcherFactory() = default;

    // Starts watching `folders` and their sub-folders; links to folders are not followed below
    // the watched folders. Nothing is deferred: the first change after a quiet period is
    // reported at once, later ones are gathered for `latencySeconds` into one batch. A folder
    // that cannot be watched is left out without a report.
    virtual std::unique_ptr<FolderWatcher> watch(const std::vector<std::filesystem::path>& folders,
                                                 double latencySeconds, Handler handler) = 0;
};

}  // namespace nimbril
