// The inotify watcher on a real event loop and real folders. Waits have generous limits and
// end as soon as what they wait for arrives; only the checks for silence wait out a period.
#include "app/platform/file_watch/inotify_folder_watcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "app/platform/clock.h"
#include "app/platform/qt_scheduler.h"
#include "tests/support/log_capture.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace inotify_folder_watcher_test {

namespace fs = std::filesystem;
using Folders = std::vector<std::string>;

bool contains(const Folders& folders, const fs::path& folder) {
    return std::find(folders.begin(), folders.end(), folder.string()) != folders.end();
}

class InotifyWatcherTest : public TempFolderTest {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    SystemClock clock;
    QtScheduler scheduler{clock};
    InotifyFolderWatcherFactory factory{scheduler};
    std::vector<Folders> batches;
    std::unique_ptr<FolderWatcher> watcher;

    void watch(double latency, std::function<void(const Folders&)> also = {}) {
        watcher = factory.watch({folder}, latency, [this, also](const Folders& folders) {
            batches.push_back(folders);
            if (also) also(folders);
        });
    }

    bool delivered(const fs::path& changed) {
        return std::any_of(batches.begin(), batches.end(), [&](const Folders& b) { return contains(b, changed); });
    }
};

TEST_F(InotifyWatcherTest, FoldersMadeAfterTheStartAreWatchedToo) {
    watch(0.05);
    fs::create_directories(folder / "x" / "dist");
    ASSERT_TRUE(runEvents(10, [&] { return delivered(folder); }));
    ASSERT_TRUE(runEvents(10, [&] { return delivered(folder / "x" / "dist"); })) << "reported with the new folder";
    runEvents(0.2);
    batches.clear();

    writeText(folder / "x" / "dist" / "index.js", "export {}\n");
    EXPECT_TRUE(runEvents(10, [&] { return delivered(folder / "x" / "dist"); }));
    EXPECT_FALSE(delivered(folder)) << "only the folder in which something changed";
}

TEST_F(InotifyWatcherTest, ABurstGivesOneImmediateAndOneGatheredBatch) {
    watch(1.0);
    writeText(folder / "file-0", "0");
    ASSERT_TRUE(runEvents(10, [&] { return batches.size() == 1; }));
    fs::create_directories(folder / "sub");
    for (int i = 1; i < 50; ++i) {
        writeText(folder / "sub" / ("file-" + std::to_string(i)), std::to_string(i));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(runEvents(10, [&] { return batches.size() >= 2; }));
    runEvents(1.5);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0], Folders{folder.string()});
    EXPECT_EQ(batches[1], (Folders{folder.string(), (folder / "sub").string()})) << "each folder once";
}

TEST_F(InotifyWatcherTest, NothingArrivesAfterStop) {
    watch(0.05);
    writeText(folder / "a", "a");
    watcher->stop();
    runEvents(0.3);
    EXPECT_TRUE(batches.empty());
}

TEST_F(InotifyWatcherTest, StoppingOrDroppingFromTheHandlerEndsTheReports) {
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "dropped" : "stopped");
        batches.clear();
        watch(0.05, [this, drop](const Folders&) {
            if (drop)
                watcher.reset();
            else
                watcher->stop();
        });
        writeText(folder / "first", "1");
        ASSERT_TRUE(runEvents(10, [&] { return !batches.empty(); }));
        writeText(folder / "second", "2");
        runEvents(0.3);
        EXPECT_EQ(batches.size(), 1u);
        watcher.reset();
    }
}

TEST_F(InotifyWatcherTest, LinksNodeModulesAndGitAreNotEntered) {
    TempFolder elsewhere;
    fs::create_directories(elsewhere / "pkg");
    fs::create_directory_symlink(elsewhere / "pkg", folder / "linked");
    fs::create_directories(folder / "node_modules" / "left-pad");
    fs::create_directories(folder / ".git" / "objects");
    fs::create_directories(folder / "src");
    watch(0.05);

    writeText(elsewhere / "pkg" / "index.js", "");
    writeText(folder / "node_modules" / "left-pad" / "index.js", "");
    writeText(folder / ".git" / "objects" / "ab", "");
    runEvents(0.3);
    EXPECT_TRUE(batches.empty());

    writeText(folder / "src" / "main.ts", "");
    EXPECT_TRUE(runEvents(10, [&] { return delivered(folder / "src"); }));
}

TEST_F(InotifyWatcherTest, AFolderMovedAwayIsForgottenAndOneMovedInIsWatched) {
    fs::create_directories(folder / "old");
    TempFolder elsewhere;
    fs::create_directories(elsewhere / "incoming" / "deep");
    watch(0.05);

    fs::rename(folder / "old", elsewhere / "old");
    fs::rename(elsewhere / "incoming", folder / "incoming");
    ASSERT_TRUE(runEvents(10, [&] { return delivered(folder / "incoming" / "deep"); }));
    runEvents(0.2);
    batches.clear();

    writeText(elsewhere / "old" / "file", "");
    writeText(folder / "incoming" / "deep" / "file", "");
    ASSERT_TRUE(runEvents(10, [&] { return delivered(folder / "incoming" / "deep"); }));
    runEvents(0.2);
    EXPECT_FALSE(delivered(folder / "old"));
}

TEST_F(InotifyWatcherTest, AMissingFolderIsNeverReported) {
    watcher = factory.watch({folder / "missing"}, 0.05, [this](const Folders& folders) { batches.push_back(folders); });
    fs::create_directories(folder / "missing");
    writeText(folder / "missing" / "file", "");
    runEvents(0.3);
    EXPECT_TRUE(batches.empty());
}

// A tree larger than a watcher takes: the walk, in slices on the event loop, stops at the cap,
// which it says once; the folders it reached report their changes.
TEST_F(InotifyWatcherTest, AHugeTreeIsWatchedInSlicesUpToTheCap) {
    const std::size_t extra = 300;
    std::vector<fs::path> made;
    for (std::size_t i = 0; i < InotifyFolderWatcher::kMaxFolders + extra; ++i) {
        made.push_back(folder / ("d" + std::to_string(10000 + i)));
        fs::create_directory(made.back());
    }
    LogCapture logs;
    watch(0.05);
    // The walk's later slices come from the event loop.
    runEvents(1.0);

    for (const fs::path& each : made) writeText(each / "file", "");
    runEvents(10, [&] {
        std::size_t seen = 0;
        for (const Folders& batch : batches) seen += batch.size();
        return seen >= InotifyFolderWatcher::kMaxFolders - 1;
    });
    runEvents(0.3);
    std::set<std::string> reported;
    for (const Folders& batch : batches) reported.insert(batch.begin(), batch.end());
    EXPECT_EQ(reported.size(), InotifyFolderWatcher::kMaxFolders - 1) << "the root is one of the folders watched";
    EXPECT_EQ(logs.messages(LogLevel::Warning, "Watching only"),
              std::vector<std::string>{"Watching only 2000 folders below " + folder.string() +
                                       "; changes in the others go unnoticed"});
}

}  // namespace inotify_folder_watcher_test
}  // namespace nimbril::testing
