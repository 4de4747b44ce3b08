#include <gtest/gtest.h>

#include <QThread>

#include "app/platform/system_load/linux_system_load.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace linux_system_load_test {

TEST(LinuxSystemLoadTest, ReadsItsRootFolderAndWalksProcessesOffTheMainThread) {
    ensureCoreApplication();
    TempFolder root;
    root.write("stat", "cpu  3 0 0 0\ncpu0 1 2 3 4 0 0 0 0\n");
    root.write("meminfo", "MemTotal: 1000 kB\nMemAvailable: 80 kB\n");
    std::filesystem::create_directories(root / "42");
    std::filesystem::create_symlink("/usr/bin/editor", root / "42" / "exe");
    root.write("42/stat", "42 (editor) S 1 1 1 0 -1 0 0 0 0 0 0 0 0 0");
    root.write("42/status", "VmRSS: 4 kB\n");

    LinuxSystemLoad load(root.path());
    EXPECT_EQ(load.cpuTicks(), (std::vector<CPUTicks>{{1, 3, 4, 2}}));
    EXPECT_EQ(load.memoryUsed(), 920u * 1024);
    EXPECT_EQ(load.physicalMemory(), 1000u * 1024);
    EXPECT_EQ(load.pressureValue(), 2);  // no stall figures in the folder: 8 % available
    const auto volume = load.startupVolume();
    ASSERT_TRUE(volume);
    EXPECT_FALSE(volume->name.empty());

    std::optional<ProcessSnapshot> result;
    QThread* deliveredOn = nullptr;
    load.snapshotProcesses([&](ProcessSnapshot snapshot) {
        deliveredOn = QThread::currentThread();
        result = std::move(snapshot);
    });
    EXPECT_FALSE(result);  // never within the call
    ASSERT_TRUE(runEvents(10, [&] { return result.has_value(); }));
    EXPECT_EQ(deliveredOn, QThread::currentThread());
    EXPECT_EQ(*result, (ProcessSnapshot{{42, {"/usr/bin/editor", 0, 4096}}}));
}

TEST(LinuxSystemLoadTest, AWalkStillRunningWhenTheLoadGoesIsDropped) {
    ensureCoreApplication();
    bool delivered = false;
    {
        LinuxSystemLoad load;
        load.snapshotProcesses([&](ProcessSnapshot) { delivered = true; });
    }
    runEvents(0.2);
    EXPECT_FALSE(delivered);
}

}  // namespace linux_system_load_test
}  // namespace nimbril::testing
