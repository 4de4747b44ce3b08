#include <gtest/gtest.h>

#include <cmath>

#include "app/sources/builtins/system/cpu_load.h"
#include "app/sources/builtins/system/cpu_watch.h"
#include "app/sources/builtins/system/memory_pressure.h"
#include "app/sources/builtins/system/process_blame.h"
#include "app/sources/builtins/system/system_thresholds.h"

namespace nimbril::testing {
namespace system_rules_test {

TEST(SystemRulesTest, UsageBetweenTwoSamples) {
    struct Case {
        const char* name;
        std::vector<CPUTicks> before;
        std::vector<CPUTicks> after;
        std::optional<CPUUsage> expected;
    };
    const Case cases[] = {
        {"empty", {}, {}, std::nullopt},
        {"different lengths", {{0, 0, 0, 0}}, {{1, 1, 1, 1}, {1, 1, 1, 1}}, std::nullopt},
        {"identical", {{5, 5, 5, 5}}, {{5, 5, 5, 5}}, std::nullopt},
        // user 10 + nice 10 of 100; system 20.
        {"one processor", {{0, 0, 0, 0}}, {{10, 20, 60, 10}}, CPUUsage{0.2, 0.2}},
        {"summed over processors",
         {{0, 0, 0, 0}, {100, 100, 100, 100}},
         {{30, 0, 70, 0}, {100, 150, 150, 100}},
         CPUUsage{0.15, 0.25}},
        // 2^32 − 5 to 3 is 8 ticks, not a huge or negative number.
        {"wrapped counter", {{4294967291u, 0, 0, 0}}, {{3, 0, 8, 0}}, CPUUsage{0.5, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(cpuUsage(c.before, c.after), c.expected) << c.name;
}

TEST(SystemRulesTest, LoadIsBothSharesAtMostOne) {
    EXPECT_DOUBLE_EQ((CPUUsage{0.12, 0.05}.load()), 0.17);
    EXPECT_EQ((CPUUsage{0.7, 0.5}.load()), 1.0);
}

TEST(SystemRulesTest, SustainedBusyAlert) {
    using C = CPUWatch::Change;
    struct Step {
        double load;
        double from;
        double to;
        std::optional<C> change;
        bool alerting;
    };
    // Busy 0.85, calm 0.70, 60 s.
    const Step steps[] = {
        {0.9, 0, 30, std::nullopt, false},     {0.9, 30, 60, C::Began, true},
        {0.95, 60, 90, std::nullopt, true},    {0.8, 90, 120, std::nullopt, true},     // between the thresholds: kept
        {0.70, 120, 150, std::nullopt, true},                                          // exactly calm: not below it
        {0.69, 150, 180, C::Ended, false},     {0.85, 180, 300, std::nullopt, false},  // exactly busy is not busy
        {0.86, 300, 330, std::nullopt, false}, {0.5, 330, 360, std::nullopt, false},   // the stretch starts again
        {0.86, 360, 400, std::nullopt, false}, {0.86, 400, 419, std::nullopt, false},
        {0.86, 419, 420, C::Began, true},
    };
    CPUWatch watch;
    for (const auto& s : steps) {
        EXPECT_EQ(watch.record(s.load, s.from, s.to), s.change) << s.from;
        EXPECT_EQ(watch.isAlerting, s.alerting) << s.from;
    }
}

TEST(SystemRulesTest, PressureLevels) {
    using P = MemoryPressure;
    const std::pair<std::optional<int>, P> cases[] = {{std::nullopt, P::Normal}, {0, P::Normal},  {1, P::Normal},
                                                      {2, P::Warning},           {3, P::Warning}, {4, P::Critical},
                                                      {8, P::Critical}};
    for (const auto& [raw, level] : cases) EXPECT_EQ(memoryPressure(raw), level) << raw.value_or(-1);
    EXPECT_LT(P::Normal, P::Warning);
    EXPECT_LT(P::Warning, P::Critical);
}

TEST(SystemRulesTest, AppNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"/Applications/Example.app/Contents/Frameworks/Example Agent.app/Contents/MacOS/Example Agent", "Example"},
        {"/usr/libexec/exampled", "exampled"},
        {"/usr/lib/firefox/firefox", "firefox"},
        {"/", "/"},
        {"", ""},
        {"//opt//tool/", "tool"},
        {"/opt/.app/bin/x", ""},
        {"/opt/Thing.App/bin/x", "x"},
        {"relative/Tool.app", "Tool"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(ProcessBlame::appName(path), name) << path;
}

TEST(SystemRulesTest, RankingAddsEqualNamesAndBreaksTiesByName) {
    using E = ProcessBlame::Entry;
    EXPECT_EQ(ProcessBlame::ranked({{"Beta", 5}, {"Alpha", 5}, {"Gamma", 2}, {"Gamma", 4}}),
              (std::vector<E>{{"Gamma", 6}, {"Alpha", 5}, {"Beta", 5}}));
    EXPECT_TRUE(ProcessBlame::ranked({}).empty());
}

ProcessSnapshot snapshot(std::initializer_list<std::pair<const std::int32_t, ProcessUsage>> entries) {
    return ProcessSnapshot(entries);
}

TEST(SystemRulesTest, ProcessorLeader) {
    struct Case {
        const char* name;
        ProcessSnapshot before;
        ProcessSnapshot after;
        std::optional<std::string> leader;
    };
    const ProcessSnapshot base = snapshot({{1, {"/usr/bin/a", 100, 0}}, {2, {"/usr/bin/b", 100, 0}}});
    const ProcessSnapshot four = snapshot(
        {{1, {"/usr/bin/a", 0, 0}}, {2, {"/usr/bin/b", 0, 0}}, {3, {"/usr/bin/c", 0, 0}}, {4, {"/usr/bin/d", 0, 0}}});
    const Case cases[] = {
        {"no first snapshot", {}, base, std::nullopt},
        {"nothing used", base, base, std::nullopt},
        {"the largest share leads", base,
         snapshot({{1, {"/usr/bin/a", 129, 0}}, {2, {"/usr/bin/b", 171, 0}}, {3, {"/usr/bin/c", 0, 0}}}), "b"},
        {"leader at 29 %", four,
         snapshot({{1, {"/usr/bin/a", 29, 0}},
                   {2, {"/usr/bin/b", 24, 0}},
                   {3, {"/usr/bin/c", 24, 0}},
                   {4, {"/usr/bin/d", 23, 0}}}),
         std::nullopt},
        {"leader at 30 %", four,
         snapshot({{1, {"/usr/bin/a", 30, 0}},
                   {2, {"/usr/bin/b", 25, 0}},
                   {3, {"/usr/bin/c", 25, 0}},
                   {4, {"/usr/bin/d", 20, 0}}}),
         "a"},
        {"ties go to the first name", base, snapshot({{1, {"/x/Beta", 150, 0}}, {2, {"/x/Alpha", 150, 0}}}), "Alpha"},
        {"helpers count for their app", base,
         snapshot({{1, {"/opt/Big.app/helper", 160, 0}}, {2, {"/opt/Big.app/main", 160, 0}}, {5, {"/bin/z", 0, 0}}}),
         "Big"},
        // Pid 1 was reused: its time went down. Pid 3 started after the first snapshot.
        {"reused and new ids are left out", base,
         snapshot({{1, {"/usr/bin/a", 5, 0}}, {2, {"/usr/bin/b", 110, 0}}, {3, {"/usr/bin/new", 9000, 0}}}), "b"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProcessBlame::cpuLeader(c.before, c.after), c.leader) << c.name;
}

TEST(SystemRulesTest, MemoryLeaderHasTheMostResidentMemory) {
    EXPECT_EQ(ProcessBlame::memoryLeader({}), std::nullopt);
    EXPECT_EQ(
        ProcessBlame::memoryLeader(snapshot(
            {{1, {"/usr/bin/small", 0, 10}}, {2, {"/opt/Web.app/renderer", 0, 6}}, {3, {"/opt/Web.app/main", 0, 6}}})),
        "Web");
}

TEST(SystemRulesTest, ProcessorThresholdsFromTheOption) {
    using T = SystemThresholds::CPU;
    struct Case {
        std::optional<PreferenceValue> value;
        T expected;
    };
    const Case cases[] = {
        {std::string("70"), {0.70, 0.55}},
        {std::string("85"), {0.85, 0.70}},
        {std::string("95"), {0.95, 0.80}},
        {std::string("40"), {0.40, 0.30}},
        {std::string("x"), {0.85, 0.70}},
        {std::string(""), {0.85, 0.70}},
        {std::string("85%"), {0.85, 0.70}},
        {std::string("nan"), {0.85, 0.70}},
        {90.0, {0.85, 0.70}},
        {true, {0.85, 0.70}},
        {std::nullopt, {0.85, 0.70}},
    };
    for (const auto& c : cases) {
        const T t = SystemThresholds::cpu(c.value);
        EXPECT_NEAR(t.busy, c.expected.busy, 1e-12);
        EXPECT_NEAR(t.calm, c.expected.calm, 1e-12);
    }
}

TEST(SystemRulesTest, DiskThresholdFromTheOption) {
    const std::pair<std::optional<PreferenceValue>, std::int64_t> cases[] = {
        {std::string("5"), 5'000'000'000},
        {std::string("50"), 50'000'000'000},
        {std::string("2.5"), 2'500'000'000},
        {std::string("ten"), 10'000'000'000},
        {std::string("1e300"), 10'000'000'000},
        {std::string("inf"), 10'000'000'000},
        {std::string("9223372037"), 10'000'000'000},
        {10.0, 10'000'000'000},
        {std::nullopt, 10'000'000'000},
    };
    for (const auto& [value, bytes] : cases) EXPECT_EQ(SystemThresholds::diskBytes(value), bytes);
}

TEST(SystemRulesTest, DiskAlertKeepsItsStateInsideTheBand) {
    constexpr std::int64_t T = 10'000'000'000;
    struct Case {
        bool was;
        std::int64_t available;
        bool expected;
    };
    const Case cases[] = {
        {false, 9'900'000'000, true},
        {true, 11'500'000'000, true},
        {true, 12'000'000'000, true},
        {true, 12'100'000'000, false},
        {false, 11'000'000'000, false},
        {false, T, false},
        {true, T, true},
        {true, 9'000'000'000, true},
        {false, 50'000'000'000, false},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemThresholds::diskAlerting(c.was, c.available, T), c.expected);
    // A threshold near the 64-bit limit: the band ends at the limit instead of overflowing.
    EXPECT_TRUE(SystemThresholds::diskAlerting(true, INT64_MAX, INT64_MAX - 1));
}

}  // namespace system_rules_test
}  // namespace nimbril::testing
