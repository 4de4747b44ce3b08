#include <gtest/gtest.h>

#include <unistd.h>

#include <limits>

#include "app/platform/system_load/proc_cpu_ticks.h"
#include "app/platform/system_load/proc_memory.h"
#include "app/platform/system_load/proc_processes.h"
#include "app/platform/system_load/root_volume.h"
#include "tests/support/comma_locale.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace system_load_readers_test {

constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();

TEST(SystemLoadReadersTest, ProcessorLinesBecomeTicksInOrder) {
    const char* stat =
        "cpu  100 200 300 400 500 600 700 800 0 0\n"
        "cpu0 1 2 3 4 5 6 7 8 9 10\n"
        "cpu1 10 20 30 40 50 60 70 80 0 0\n"
        "intr 12345 0 0\n"
        "ctxt 99\n";
    const auto ticks = parseCPUTicks(stat);
    ASSERT_TRUE(ticks);
    // user; system + irq + softirq + steal; idle + iowait; nice
    EXPECT_EQ(*ticks, (std::vector<CPUTicks>{{1, 3 + 6 + 7 + 8, 4 + 5, 2}, {10, 30 + 60 + 70 + 80, 40 + 50, 20}}));
}

TEST(SystemLoadReadersTest, ProcessorTicksAreCutTo32Bits) {
    // 2^32 + 7 user ticks, and a system sum that crosses 2^32.
    const auto ticks = parseCPUTicks("cpu0 4294967303 0 4294967295 1 0 2 0 0\n");
    ASSERT_TRUE(ticks);
    EXPECT_EQ(ticks->at(0).user, 7u);
    EXPECT_EQ(ticks->at(0).system, 1u);
    EXPECT_EQ(ticks->at(0).idle, 1u);
}

TEST(SystemLoadReadersTest, BrokenOrMissingStatTexts) {
    EXPECT_EQ(parseCPUTicks("intr 1\n"), std::vector<CPUTicks>{});
    EXPECT_FALSE(parseCPUTicks("cpu0 1 2 x 4\n"));
    EXPECT_FALSE(parseCPUTicks("cpu0 1 2\n"));
    EXPECT_FALSE(parseCPUTicks("cpu0 99999999999999999999999 0 0 0\n"));
    TempFolder root;
    EXPECT_FALSE(readCPUTicks(root.path()));
    root.write("stat", "cpu0 1 2 3 4 0 0 0 0\n");
    EXPECT_EQ(readCPUTicks(root.path()), (std::vector<CPUTicks>{{1, 3, 4, 2}}));
}

TEST(SystemLoadReadersTest, MemoryInUseIsTotalLessAvailable) {
    TempFolder root;
    EXPECT_FALSE(memoryInUse(readMemInfo(root.path())));
    root.write("meminfo", "MemTotal:       16000000 kB\nMemFree:         1000 kB\nMemAvailable:    4000000 kB\n");
    const MemInfo info = readMemInfo(root.path());
    EXPECT_EQ(info.total, 16000000ull * 1024);
    EXPECT_EQ(memoryInUse(info), 12000000ull * 1024);

    EXPECT_FALSE(memoryInUse(parseMemInfo("MemTotal: 100 kB\n")));
    EXPECT_EQ(memoryInUse(parseMemInfo("MemTotal: 100 kB\nMemAvailable: 200 kB\n")), 0u);
    // A key that only begins like the one asked for does not count.
    EXPECT_FALSE(parseMemInfo("MemTotalX: 100 kB\n").total);
}

TEST(SystemLoadReadersTest, PressureFromStallFigures) {
    struct Case {
        double some;
        double full;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 1}, {9.99, 4.99, 1}, {10, 0, 2}, {39.99, 4.99, 2}, {40, 0, 4}, {0, 5, 4}, {12, 7.5, 4},
    };
    for (const auto& c : cases) {
        const std::string text = "some avg10=" + std::to_string(c.some) + " avg60=0.00 avg300=0.00 total=1\n" +
                                 "full avg10=" + std::to_string(c.full) + " avg60=0.00 avg300=0.00 total=1\n";
        EXPECT_EQ(pressureValueFromStalls(text), c.expected) << text;
    }
    EXPECT_FALSE(pressureValueFromStalls(""));
    EXPECT_FALSE(pressureValueFromStalls("some avg10=x avg60=0\n"));
    // Kernels that report no "full" line read the "some" figure alone.
    EXPECT_EQ(pressureValueFromStalls("some avg10=15.00 avg60=0.00\n"), 2);
}

TEST(SystemLoadReadersTest, StallFiguresReadTheirFractionUnderADecimalCommaLocale) {
    const CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect()) << CommaDecimalLocale::kName << " is not available";
    const std::string text =
        "some avg10=12.34 avg60=0.50 avg300=0.00 total=1\n"
        "full avg10=4.99 avg60=0.00 avg300=0.00 total=1\n";
    EXPECT_EQ(stallAverage10(text, "some"), 12.34);
    EXPECT_EQ(stallAverage10(text, "full"), 4.99);
    EXPECT_EQ(pressureValueFromStalls(text), 2);
    EXPECT_FALSE(stallAverage10("some avg10=1,5 avg60=0\n", "some"));
    EXPECT_FALSE(stallAverage10(text, "none"));
}

TEST(SystemLoadReadersTest, PressureWithoutStallFiguresFollowsAvailableMemory) {
    struct Case {
        std::uint64_t available;
        std::optional<int> expected;
    };
    const Case cases[] = {{1000, 1}, {100, 1}, {99, 2}, {50, 2}, {49, 4}, {0, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(pressureValueFromMemInfo(MemInfo{1000, c.available}), c.expected) << c.available;
    }
    EXPECT_FALSE(pressureValueFromMemInfo(MemInfo{0, 0}));
    EXPECT_FALSE(pressureValueFromMemInfo(MemInfo{1000, std::nullopt}));

    TempFolder root;
    EXPECT_FALSE(readPressureValue(root.path()));
    root.write("meminfo", "MemTotal: 1000 kB\nMemAvailable: 80 kB\n");
    EXPECT_EQ(readPressureValue(root.path()), 2);
    root.write("pressure/memory",
               "some avg10=0.00 avg60=0.00 avg300=0.00 total=0\n"
               "full avg10=0.00 avg60=0.00 avg300=0.00 total=0\n");
    EXPECT_EQ(readPressureValue(root.path()), 1);
    root.write("pressure/memory", "garbage\n");
    EXPECT_EQ(readPressureValue(root.path()), 2);
}

TEST(SystemLoadReadersTest, ProcessTimesAreCountedAfterTheCommandName) {
    struct Case {
        const char* stat;
        std::optional<std::uint64_t> ticks;
    };
    const Case cases[] = {
        {"42 (bash) S 1 42 42 0 -1 4194560 100 0 0 0 25 17 0 0 20 0 1 0 100 0 0", 42},
        // A command name with spaces and a closing parenthesis of its own.
        {"7 (my (odd) prog) R 1 7 7 0 -1 0 0 0 0 0 3 4 0 0", 7},
        {"7 (cut) R 1 7 7 0 -1 0 0 0 0 0 3", std::nullopt},
        {"7 no parenthesis 1 2 3", std::nullopt},
        {"7 (x) R 1 7 7 0 -1 0 0 0 0 0 18446744073709551615 1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(processTicks(c.stat), c.ticks) << c.stat;
}

TEST(SystemLoadReadersTest, TicksBecomeNanosecondsWithoutOverflow) {
    struct Case {
        std::uint64_t ticks;
        std::uint64_t rate;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {0, 100, 0},
        {1, 100, 10'000'000},
        {12345, 100, 123'450'000'000},
        {7, 3, 2'333'333'333},
        {5, 0, 5'000'000'000},
        // ticks × 10^9 would overflow, the result does not: whole seconds are taken first.
        {100'000'000'005ull, 100, 1'000'000'000'050'000'000ull},
        // A result beyond 64 bits stays at the limit.
        {184467440737095516ull, 100, kMax64},
        {kMax64, 1, kMax64},
    };
    for (const auto& c : cases) EXPECT_EQ(ticksToNanoseconds(c.ticks, c.rate), c.expected) << c.ticks;
}

TEST(SystemLoadReadersTest, ProcessSnapshotReadsEveryReadableProcess) {
    TempFolder root;
    const auto process = [&](const std::string& pid, const std::string& exe, const std::string& stat,
                             const std::string& status) {
        std::filesystem::create_directories(root / pid);
        if (!exe.empty()) std::filesystem::create_symlink(exe, root / pid / "exe");
        if (!stat.empty()) root.write(pid + "/stat", stat);
        if (!status.empty()) root.write(pid + "/status", status);
    };
    process("100", "/usr/lib/firefox/firefox", "100 (firefox) S 1 1 1 0 -1 0 0 0 0 0 150 50 0 0",
            "Name:\tfirefox\nVmRSS:\t  2048 kB\n");
    process("200", "/opt/Example.app/bin/helper (deleted)", "200 (helper) S 1 1 1 0 -1 0 0 0 0 0 1 1 0 0",
            "Name:\thelper\n");
    process("300", "", "300 (kthreadd) S 0 0 0 0 -1 0 0 0 0 0 5 5 0 0", "Name:\tkthreadd\n");  // no exe link
    process("400", "/usr/bin/gone", "", "");                                                   // ended mid-walk
    process("self", "/usr/bin/not-a-pid", "1 (x) S 1 1 1 0 -1 0 0 0 0 0 1 1 0 0", "");
    process("0500", "/usr/bin/padded", "1 (x) S 1 1 1 0 -1 0 0 0 0 0 1 1 0 0", "");
    root.write("stat", "cpu0 1 2 3 4\n");

    const ProcessSnapshot snapshot = readProcessSnapshot(root.path(), 100);
    EXPECT_EQ(snapshot, (ProcessSnapshot{
                            {100, {"/usr/lib/firefox/firefox", 2'000'000'000, 2048 * 1024}},
                            {200, {"/opt/Example.app/bin/helper", 20'000'000, 0}},
                        }));
    EXPECT_TRUE(readProcessSnapshot(root / "missing", 100).empty());
}

TEST(SystemLoadReadersTest, VolumeSpaceFromBlocks) {
    EXPECT_EQ(volumeFromBlocks(10, 100, 4096, "/"), (DiskVolume{40960, 409600, "/"}));
    EXPECT_FALSE(volumeFromBlocks(1, kMax64 / 2, 4, "/"));
    EXPECT_FALSE(volumeFromBlocks(kMax64, 1, 2, "/"));
    EXPECT_EQ(volumeFromBlocks(0, 0, 0, "Data"), (DiskVolume{0, 0, "Data"}));
}

// The readers over this machine's own /proc: shapes only, since the figures move.
TEST(SystemLoadReadersTest, RealProcAnswers) {
    const auto ticks = readCPUTicks("/proc");
    ASSERT_TRUE(ticks);
    EXPECT_FALSE(ticks->empty());
    const MemInfo memory = readMemInfo("/proc");
    ASSERT_TRUE(memory.total);
    EXPECT_GT(*memory.total, 0u);
    ASSERT_TRUE(memoryInUse(memory));
    EXPECT_LE(*memoryInUse(memory), *memory.total);
    const auto pressure = readPressureValue("/proc");
    ASSERT_TRUE(pressure);
    EXPECT_TRUE(*pressure == 1 || *pressure == 2 || *pressure == 4) << *pressure;
    const auto volume = readVolume("/", "/");
    ASSERT_TRUE(volume);
    EXPECT_LE(volume->available, volume->total);

    const ProcessSnapshot snapshot = readProcessSnapshot("/proc", static_cast<std::uint64_t>(::sysconf(_SC_CLK_TCK)));
    const auto self = snapshot.find(static_cast<std::int32_t>(::getpid()));
    ASSERT_NE(self, snapshot.end());
    EXPECT_EQ(self->second.path, std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_GT(self->second.footprint, 0u);
}

}  // namespace system_load_readers_test
}  // namespace nimbril::testing
