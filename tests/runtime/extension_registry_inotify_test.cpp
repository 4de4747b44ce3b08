// The registry over real folders, the inotify watcher and the Qt event loop.
#include "app/runtime/extension_registry.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/platform/clock.h"
#include "app/platform/file_watch/inotify_folder_watcher.h"
#include "app/platform/files/file_status.h"
#include "app/platform/qt_scheduler.h"
#include "package_test_support.h"
#include "tests/support/qt_event_loop.h"

namespace nimbril::testing {
namespace extension_registry_inotify_test {

namespace fs = std::filesystem;
using Discovered = ExtensionRegistry::DiscoveredExtension;

class RegistryOnDiskTest : public TempFolderTest {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    fs::path bundled = folder / "share" / "nimbril" / "Extensions";
    fs::path user = folder / "support" / "Extensions";
    SystemClock clock;
    QtScheduler scheduler{clock};
    InotifyFolderWatcherFactory watchers{scheduler};
    std::vector<std::vector<Discovered>> changes;

    // Rewrites a main script with a modification time a minute later, as a rebuild would.
    static void rebuild(const fs::path& script) {
        auto time = modificationTime(script).value();
        writeText(script, "export function run() { return 2 }\n");
        time.tv_sec += 60;
        ASSERT_TRUE(setModificationTime(script, time));
    }
};

TEST_F(RegistryOnDiskTest, ListsBothFoldersAndReportsARebuildOnce) {
    writePackage(bundled / "claude-code", "dev.nimbril.claude-code");
    writePackage(bundled / "codex", "dev.nimbril.codex");
    writePackage(user / "weather", "dev.you.weather");
    const fs::path codexDev = linkPackage(folder / "src" / "codex", user, "codex-dev", "dev.nimbril.codex");

    ExtensionRegistry registry(bundled, user, scheduler, watchers);
    registry.setOnChange([this](const std::vector<Discovered>& list) { changes.push_back(list); });
    const auto first = registry.scan();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].manifest.id, "dev.nimbril.claude-code");
    EXPECT_EQ(first[0].origin, InstalledExtension::Origin::bundled);
    EXPECT_EQ(first[1].manifest.id, "dev.nimbril.codex");
    EXPECT_EQ(first[1].directory, codexDev);
    EXPECT_TRUE(first[1].isDevelopment);
    EXPECT_EQ(first[2].manifest.id, "dev.you.weather");
    registry.startWatching();

    struct Rebuild {
        const char* what;
        fs::path script;
        std::size_t index;
    };
    const Rebuild rebuilds[] = {
        {"an installed package", user / "weather" / "dist" / "index.js", 2},
        {"a development link's target", folder / "src" / "codex" / "dist" / "index.js", 1},
    };
    for (const Rebuild& r : rebuilds) {
        SCOPED_TRACE(r.what);
        changes.clear();
        const auto before = registry.lastDiscovered().at(r.index).mainPathModifiedAt;
        rebuild(r.script);
        ASSERT_TRUE(runEvents(10, [&] { return !changes.empty(); }));
        runEvents(1);
        ASSERT_EQ(changes.size(), 1u);
        ASSERT_EQ(changes[0].size(), 3u);
        ASSERT_TRUE(before.has_value());
        EXPECT_NEAR(changes[0][r.index].mainPathModifiedAt.value_or(0), *before + 60, 1e-3);
    }

    registry.stopWatching();
    changes.clear();
    writePackage(user / "later", "dev.you.later");
    runEvents(0.6);
    EXPECT_TRUE(changes.empty());
}

}  // namespace extension_registry_inotify_test
}  // namespace nimbril::testing
