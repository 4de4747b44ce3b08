// How long the event loop stands still while a folder watcher sets itself up on a huge tree:
// 17,000 folders, as a manifest watching a home folder's projects may ask for. Everything the
// application answers (the local API included) waits on that loop, so the longest gap between
// ticks of a 5 ms timer is the longest an answer is held up. The goal is under 100 ms.
#include "app/platform/clock.h"
#include "app/platform/file_watch/inotify_folder_watcher.h"
#include "app/platform/qt_scheduler.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace nimbril {
namespace {

namespace fs = std::filesystem;

constexpr int kTopFolders = 170;
constexpr int kFoldersEach = 100;  // 170 × 100 = 17,000 folders

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "folder_watch_stall_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

fs::path makeTree() {
    char pattern[] = "/tmp/nimbril-watch-bench-XXXXXX";
    const fs::path root = ::mkdtemp(pattern);
    for (int top = 0; top < kTopFolders; ++top)
        for (int each = 0; each < kFoldersEach; ++each)
            fs::create_directories(root / ("project-" + std::to_string(top)) / ("folder-" + std::to_string(each)));
    return root;
}

void BM_WatchSetUpStall(benchmark::State& state) {
    application();
    const fs::path root = makeTree();
    SystemClock clock;
    QtScheduler scheduler(clock);
    InotifyFolderWatcherFactory factory(scheduler);
    for (auto _ : state) {
        double longestMs = 0;
        QElapsedTimer sinceTick;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestMs = std::max(longestMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        ticks.start(5);
        sinceTick.start();
        QElapsedTimer startCall;
        startCall.start();
        auto watcher = factory.watch({root}, 0.3, [](const std::vector<std::string>&) {});
        const double startMs = static_cast<double>(startCall.nsecsElapsed()) / 1e6;
        longestMs = std::max(longestMs, startMs);
        // Long enough for every slice of the walk to have run.
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        watcher.reset();
        state.counters["start_call_ms"] = startMs;
        state.counters["longest_stall_ms"] = longestMs;
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
BENCHMARK(BM_WatchSetUpStall)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
