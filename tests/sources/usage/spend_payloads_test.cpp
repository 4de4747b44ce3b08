#include <gtest/gtest.h>

#include "app/sources/builtins/usage/spend_payloads.h"

namespace nimbril {
namespace spend_payloads_test {

namespace UP = UsagePayloads;

const UsageCardSettings kEnglish{"en_US", "America/New_York", {}};
constexpr double kDay = 86400;
constexpr double kMay1 = 1'746'057'600;  // 2025-05-01T00:00:00Z
constexpr double kNow = kMay1 + 19 * kDay + 15 * 3600;

SpendReading spentThisMonth(double amount) {
    return SpendReading{SpendProvider::openai, {{kMay1 - 2 * kDay, 5}, {kMay1 + 18 * kDay, amount}}, kNow - 60};
}

TEST(SpendPayloads, WithoutABudgetAStat) {
    for (std::optional<double> budget :
         {std::optional<double>(), std::optional<double>(0), std::optional<double>(-5)}) {
        const auto draft = UP::spend(spentThisMonth(500), budget, kNow, kEnglish);
        EXPECT_EQ(draft.key, "openai-api");
        EXPECT_EQ(draft.title, "OpenAI API");
        EXPECT_EQ(draft.icon, "hexagon.fill");
        EXPECT_EQ(draft.url, "https://platform.openai.com/usage");
        EXPECT_EQ(draft.state, VeskState::Idle);
        EXPECT_EQ(draft.subtitle, "This month");
        EXPECT_EQ(draft.staleAfter, kNow - 60 + 7200);
        EXPECT_EQ(draft.facts, (std::vector<Fact>{{"Last 7 days", TypedValue::currency(500, "USD")}}));
        ASSERT_TRUE(draft.content.as<StatContent>());
        const StatContent& stat = *draft.content.as<StatContent>();
        EXPECT_EQ(stat.value, TypedValue::currency(500, "USD"));
        EXPECT_EQ(stat.series, (std::vector<double>{5, 500}));
        EXPECT_EQ(stat.upIsGood, false);
        EXPECT_EQ(stat.reference, std::nullopt);
    }
    const SpendReading oneDay{SpendProvider::anthropic, {{kMay1, 1}}, kNow};
    EXPECT_EQ(UP::spend(oneDay, std::nullopt, kNow).content.as<StatContent>()->series, std::nullopt);
    const SpendReading none{SpendProvider::anthropic, {}, kNow};
    const auto empty = UP::spend(none, std::nullopt, kNow);
    EXPECT_EQ(empty.content.as<StatContent>()->series, std::nullopt);
    EXPECT_EQ(empty.facts, (std::vector<Fact>{{"Last 7 days", TypedValue::currency(0, "USD")}}));
    EXPECT_EQ(empty.key, "anthropic-api");
    EXPECT_EQ(empty.url, "https://console.anthropic.com/cost");
}

TEST(SpendPayloads, AgainstABudget) {
    const struct {
        double spent;
        double budget;
        VeskState state;
        const char* subtitle;
    } cases[] = {
        {0, 100, VeskState::Idle, "This month"},
        {79.99, 100, VeskState::Idle, "This month"},
        {80, 100, VeskState::Attention, "$80 of this month’s $100 budget spent"},
        {85.20, 100, VeskState::Attention, "$85.20 of this month’s $100 budget spent"},
        {95, 100, VeskState::Attention, "$95 of this month’s $100 budget spent"},
        {100, 100, VeskState::Attention, "Over this month’s $100 budget"},
        {9.5, 10, VeskState::Attention, "$9.50 of this month’s $10 budget spent"},
        {999.50, 1000, VeskState::Attention, "$999.50 of this month’s $1,000 budget spent"},
        {1000.50, 1100, VeskState::Attention, "$1,000 of this month’s $1,100 budget spent"},
        {12500, 13000, VeskState::Attention, "$12.5K of this month’s $13.0K budget spent"},
        {12500, 10000, VeskState::Attention, "Over this month’s $10.0K budget"},
    };
    for (const auto& c : cases) {
        const auto draft = UP::spend(spentThisMonth(c.spent), c.budget, kNow, kEnglish);
        EXPECT_EQ(draft.state, c.state) << c.spent;
        EXPECT_EQ(draft.subtitle, c.subtitle) << c.spent;
        ASSERT_TRUE(draft.content.as<MeterContent>());
        const auto& meters = draft.content.as<MeterContent>()->meters;
        ASSERT_EQ(meters.size(), 1u);
        EXPECT_EQ(meters[0].label, "Budget");
        EXPECT_EQ(meters[0].fraction, c.spent / c.budget);
        EXPECT_EQ(meters[0].used, TypedValue::currency(c.spent, "USD"));
        EXPECT_EQ(meters[0].limit, TypedValue::currency(c.budget, "USD"));
        EXPECT_EQ(meters[0].level, std::nullopt);
        EXPECT_EQ(meters[0].resetsAt, std::nullopt);
    }
}

TEST(SpendPayloads, EarlierDaysCountInTheWeekNotTheMonth) {
    const SpendReading reading{SpendProvider::openai, {{kMay1 - kDay, 7}, {kMay1, 3}}, kMay1};
    const double may3 = kMay1 + 2 * kDay;
    const auto draft = UP::spend(reading, std::nullopt, may3);
    EXPECT_EQ(draft.content.as<StatContent>()->value, TypedValue::currency(3, "USD"));
    EXPECT_EQ(draft.facts.at(0).value, TypedValue::currency(10, "USD"));
}

TEST(SpendPayloads, OtherCards) {
    const auto loading = UP::spendLoading(SpendProvider::anthropic);
    EXPECT_EQ(loading.subtitle, "Checking what it’s cost…");
    EXPECT_EQ(loading.url, "https://console.anthropic.com/cost");
    EXPECT_TRUE(loading.actions.empty());
    const auto refused = UP::spendUnauthorized(SpendProvider::openai);
    EXPECT_EQ(refused.subtitle, "That Admin key didn’t work");
    EXPECT_EQ(
        refused.actions,
        (std::vector<VeskAction>{VeskAction::button("settings", "Change Key", VeskAction::Role::Primary, "key")}));
    const auto unreachable = UP::spendUnreachable(SpendProvider::openai);
    EXPECT_EQ(unreachable.subtitle, "Couldn’t get what it’s cost");
    EXPECT_EQ(unreachable.actions, (std::vector<VeskAction>{VeskAction::button(
                                       "retry", "Try Again", VeskAction::Role::Primary, "arrow.clockwise")}));
    for (const auto& draft : {loading, refused, unreachable}) {
        EXPECT_EQ(draft.state, VeskState::Idle);
        EXPECT_EQ(draft.content, LayoutContent(messageStatContent()));
        EXPECT_TRUE(draft.facts.empty());
        EXPECT_EQ(draft.staleAfter, std::nullopt);
    }
    EXPECT_EQ(refused.url, std::nullopt);
}

}  // namespace spend_payloads_test
}  // namespace nimbril
