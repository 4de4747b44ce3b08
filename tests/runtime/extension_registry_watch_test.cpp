// Watching: which folders are watched, the delayed rescan, and stopping, on a manual clock
// with hand-fired watchers.
#include "app/runtime/extension_registry.h"

#include <gtest/gtest.h>

#include "app/platform/clock.h"
#include "app/platform/file_watch/fake_folder_watcher.h"
#include "app/platform/manual_scheduler.h"
#include "package_test_support.h"

namespace nimbril::testing {
namespace extension_registry_watch_test {

namespace fs = std::filesystem;

class RegistryWatchTest : public TempFolderTest {
protected:
    fs::path bundled = folder / "resources" / "Extensions";
    fs::path user = folder / "support" / "Extensions";
    ManualClock clock{1000};
    ManualScheduler scheduler{clock};
    FakeFolderWatcherFactory watchers;
    std::unique_ptr<ExtensionRegistry> registry;
    std::vector<std::pair<double, std::vector<std::string>>> changes;  // when, and the ids listed

    void start(std::optional<fs::path> bundledFolder) {
        registry = std::make_unique<ExtensionRegistry>(std::move(bundledFolder), user, scheduler, watchers);
        registry->setOnChange([this](const std::vector<ExtensionRegistry::DiscoveredExtension>& list) {
            std::vector<std::string> ids;
            for (const auto& found : list) ids.push_back(found.manifest.id);
            changes.emplace_back(clock.now(), ids);
        });
        registry->scan();
        registry->startWatching();
    }
    void start() { start(bundled); }

    std::vector<fs::path> watchedFolders() const {
        std::vector<fs::path> folders;
        for (const FakeFolderWatcher* watcher : watchers.liveWatchers()) {
            EXPECT_EQ(watcher->latencySeconds(), ExtensionRegistry::kWatchLatencySeconds);
            if (!watcher->isStopped())
                folders.insert(folders.end(), watcher->folders().begin(), watcher->folders().end());
        }
        std::sort(folders.begin(), folders.end());
        return folders;
    }

    void fire(const fs::path& watched) {
        FakeFolderWatcher* watcher = watchers.watcherOf(watched);
        ASSERT_NE(watcher, nullptr) << watched;
        watcher->fire({watched.string()});
    }
};

TEST_F(RegistryWatchTest, WatchesBothFoldersAndTheTargetsOfLinks) {
    writePackage(bundled / "codex", "dev.nimbril.codex");
    linkPackage(folder / "work" / "mine", user, "mine", "dev.a.mine");
    start();
    EXPECT_EQ(watchedFolders(), (std::vector<fs::path>{bundled, user, fs::canonical(folder / "work" / "mine")}));
}

TEST_F(RegistryWatchTest, WithoutTheApplicationsFolderThePersonsIsMadeAndWatched) {
    start(folder / "resources" / "missing");
    EXPECT_TRUE(fs::is_directory(user));
    EXPECT_EQ(watchedFolders(), std::vector<fs::path>{user});
}

TEST_F(RegistryWatchTest, APersonsFolderThatCannotBeMadeIsNotWatched) {
    writeText(folder / "support", "a file where the folder would go");
    start();
    EXPECT_EQ(watchedFolders(), std::vector<fs::path>{});
}

TEST_F(RegistryWatchTest, ABurstOfChangesGivesOneScanAfterTheLastOne) {
    start();
    writePackage(user / "new", "dev.a.new");
    double last = 0;
    for (int i = 0; i < 10; ++i) {
        last = clock.now();
        fire(user);
        scheduler.advance(0.1);
    }
    scheduler.advance(0.19);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(registry->lastDiscovered().empty()) << "no scan before the delay ran out";
    scheduler.advance(1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_DOUBLE_EQ(changes[0].first, last + ExtensionRegistry::kRescanDelaySeconds);
    EXPECT_EQ(changes[0].second, std::vector<std::string>{"dev.a.new"});
    EXPECT_EQ(registry->lastDiscovered().size(), 1u);
}

TEST_F(RegistryWatchTest, StoppingDropsAPendingRescan) {
    start();
    writePackage(user / "new", "dev.a.new");
    fire(user);
    scheduler.advance(0.1);
    registry->stopWatching();
    EXPECT_FALSE(registry->isWatching());
    EXPECT_EQ(watchedFolders(), std::vector<fs::path>{});
    scheduler.advance(5);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(registry->lastDiscovered().empty());
}

TEST_F(RegistryWatchTest, LinkTargetsAreWatchedAgainAfterEachRescan) {
    const fs::path first = linkPackage(folder / "work" / "first", user, "first", "dev.a.first");
    start();
    const fs::path firstTarget = fs::canonical(first);

    // A change below a link's target is a change like any other.
    fire(firstTarget);
    scheduler.advance(1);
    ASSERT_EQ(changes.size(), 1u);

    fs::remove(first);
    const fs::path second = linkPackage(folder / "work" / "second", user, "second", "dev.a.second");
    fire(user);
    scheduler.advance(1);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].second, std::vector<std::string>{"dev.a.second"});
    EXPECT_EQ(watchedFolders(), (std::vector<fs::path>{user, fs::canonical(second)}));
}

TEST_F(RegistryWatchTest, StartingAgainStartsOver) {
    start();
    fire(user);
    registry->startWatching();
    scheduler.advance(1);
    EXPECT_TRUE(changes.empty()) << "the pending rescan went with the old watchers";
    EXPECT_EQ(watchedFolders(), std::vector<fs::path>{user});
    fire(user);
    scheduler.advance(1);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(RegistryWatchTest, DroppingTheRegistryStopsEverything) {
    start();
    fire(user);
    registry.reset();
    EXPECT_EQ(watchedFolders(), std::vector<fs::path>{});
    scheduler.advance(1);
    EXPECT_TRUE(changes.empty());
}

}  // namespace extension_registry_watch_test
}  // namespace nimbril::testing
