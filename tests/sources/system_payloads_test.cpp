#include <gtest/gtest.h>

#include "app/sources/builtins/system/system_payloads.h"

namespace nimbril::testing {
namespace system_payloads_test {

constexpr std::uint64_t kGiB = 1073741824ull;
constexpr const char* kLocale = "en_US";

const StatContent& stat(const VeskDraft& draft) {
    const auto* content = draft.content.as<StatContent>();
    if (!content) throw std::runtime_error("not a stat card");
    return *content;
}

TEST(SystemPayloadsTest, ProcessorCard) {
    using P = SystemPayloads::CPUFigures;
    struct Case {
        const char* name;
        P figures;
        VeskState state;
        const char* title;
        const char* subtitle;
    };
    const CPUUsage usage{0.12, 0.05};
    const Case cases[] = {
        {"measuring", P{}, VeskState::Idle, "CPU", "Measuring…"},
        {"shares", P{usage, {0.1}, false, 0.85, {}}, VeskState::Idle, "CPU", "User 12% · System 5%"},
        {"alert without leader", P{usage, {}, true, 0.85, {}}, VeskState::Attention, "High CPU usage",
         "Above 85% for over a minute"},
        {"alert with leader", P{usage, {}, true, 0.95, "Firefox"}, VeskState::Attention, "High CPU usage",
         "Mostly Firefox"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VeskDraft draft = SystemPayloads::cpu(c.figures, kLocale);
        EXPECT_EQ(draft.key, "cpu");
        EXPECT_EQ(draft.state, c.state);
        EXPECT_EQ(draft.title, c.title);
        EXPECT_EQ(draft.subtitle, c.subtitle);
        EXPECT_EQ(draft.icon, "cpu");
        ASSERT_EQ(draft.actions.size(), 1u);
        EXPECT_EQ(draft.actions[0].id, "activity");
        EXPECT_EQ(draft.actions[0].label, "System Monitor");
        EXPECT_EQ(draft.actions[0].icon, "chart.bar.xaxis");
        EXPECT_EQ(draft.actions[0].role, VeskAction::Role::Default);
    }
    EXPECT_EQ(stat(SystemPayloads::cpu(P{}, kLocale)), messageStatContent());
    const StatContent one = stat(SystemPayloads::cpu(P{CPUUsage{0.7, 0.5}, {0.3}, false, 0.85, {}}, kLocale));
    EXPECT_EQ(one.value, TypedValue::percent(1.0, 0));
    EXPECT_FALSE(one.series);  // a line needs two points
    EXPECT_EQ(one.upIsGood, false);
    const StatContent two = stat(SystemPayloads::cpu(P{usage, {0.3, 0.17}, false, 0.85, {}}, kLocale));
    EXPECT_EQ(two.series, (std::vector<double>{0.3, 0.17}));
}

TEST(SystemPayloadsTest, MemoryCard) {
    using M = MemoryPressure;
    const std::uint64_t used = static_cast<std::uint64_t>(12.34 * kGiB);
    struct Case {
        std::optional<std::uint64_t> used;
        M pressure;
        std::optional<std::string> leader;
        VeskState state;
        const char* title;
        std::optional<std::string> subtitle;
    };
    const Case cases[] = {
        {used, M::Normal, "Ignored", VeskState::Idle, "Memory", "12.3 of 16 GB"},
        {std::nullopt, M::Normal, {}, VeskState::Idle, "Memory", std::nullopt},
        {used, M::Warning, "Firefox", VeskState::Attention, "Memory pressure is high",
         "Mostly Firefox · 12.3 of 16 GB used"},
        {used, M::Critical, {}, VeskState::Attention, "Memory pressure is critical", "12.3 of 16 GB used"},
        {std::nullopt, M::Warning, "Firefox", VeskState::Attention, "Memory pressure is high", "Mostly Firefox"},
        {std::nullopt, M::Critical, {}, VeskState::Attention, "Memory pressure is critical", ""},
    };
    for (const auto& c : cases) {
        const VeskDraft draft = SystemPayloads::memory(c.used, 16 * kGiB, c.pressure, c.leader, kLocale);
        EXPECT_EQ(draft.key, "memory");
        EXPECT_EQ(draft.state, c.state);
        EXPECT_EQ(draft.title, c.title);
        EXPECT_EQ(draft.subtitle, c.subtitle) << c.title;
        EXPECT_EQ(draft.icon, "memorychip");
        ASSERT_EQ(draft.actions.size(), 1u);
        EXPECT_EQ(draft.actions[0].id, "activity");
        if (c.used)
            EXPECT_EQ(stat(draft),
                      (StatContent{TypedValue::percent(double(used) / double(16 * kGiB), 0), {}, {}, {}, false}));
        else
            EXPECT_EQ(stat(draft), messageStatContent());
    }
    // More in use than installed, or nothing known to be installed, stays at 100 %.
    EXPECT_EQ(stat(SystemPayloads::memory(used, 0, M::Normal, {}, kLocale)).value, TypedValue::percent(1.0, 0));
}

TEST(SystemPayloadsTest, DiskCard) {
    const DiskVolume low{9'900'000'000, 494'384'795'648, "Data"};
    const VeskDraft alerting = SystemPayloads::disk(low, true, kLocale);
    EXPECT_EQ(alerting.state, VeskState::Attention);
    EXPECT_EQ(alerting.title, "Disk almost full");
    EXPECT_EQ(alerting.subtitle, "9.9 GB left on Data");
    ASSERT_EQ(alerting.actions.size(), 1u);
    EXPECT_EQ(alerting.actions[0].id, "storage");
    EXPECT_EQ(alerting.actions[0].label, "Storage Settings");
    EXPECT_EQ(alerting.actions[0].role, VeskAction::Role::Primary);
    EXPECT_EQ(alerting.actions[0].icon, "internaldrive");

    const VeskDraft quiet = SystemPayloads::disk(low, false, kLocale);
    EXPECT_EQ(quiet.key, "disk");
    EXPECT_EQ(quiet.state, VeskState::Idle);
    EXPECT_EQ(quiet.title, "Disk");
    EXPECT_EQ(quiet.subtitle, "Free of 494 GB · Data");
    EXPECT_EQ(quiet.icon, "internaldrive");
    EXPECT_TRUE(quiet.actions.empty());

    const std::pair<std::int64_t, TypedValue> values[] = {
        {99'900'000'000, TypedValue::number(99.9, std::string("GB"), 1)},
        {100'000'000'000, TypedValue::number(100, std::string("GB"), 0)},
    };
    for (const auto& [available, value] : values)
        EXPECT_EQ(stat(SystemPayloads::disk({available, 1'000'000'000'000, "/"}, false, kLocale)),
                  (StatContent{value, {}, {}, {}, std::nullopt}));
}

TEST(SystemPayloadsTest, DecimalTotals) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {494'384'795'648, "494 GB"},   {999'000'000'000, "999 GB"}, {2'000'000'000'000, "2 TB"},
        {2'500'000'000'000, "2.5 TB"}, {2'049'000'000'000, "2 TB"}, {0, "0 GB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(SystemPayloads::decimalGigabytes(bytes, kLocale), text) << bytes;
}

}  // namespace system_payloads_test
}  // namespace nimbril::testing
