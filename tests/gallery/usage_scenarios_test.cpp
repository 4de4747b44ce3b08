#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/gallery/scenario_builders.h"
#include "app/gallery/usage_fixtures.h"
#include "app/model/meter_content.h"
#include "app/model/stat_content.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace usage_scenarios_test {

using testing::PinnedLocale;
using testing::wallClock;

// Noon UTC on a day of 2026.
double utcNoon(int month, int day) { return wallClock("UTC", 2026, month, day, 12, 0); }

const double kNow = utcNoon(6, 11);

// A zone far from UTC, so a day of the render's zone and of UTC differ; the pin is checked.
class UsageScenes : public ::testing::Test {
protected:
    UsageScenes() : m_pinned("en_US", "Pacific/Auckland") {}
    void SetUp() override {
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "Pacific/Auckland");
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
    }

private:
    PinnedLocale m_pinned;
};

const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == name; });
    if (found == scenes.end()) throw std::runtime_error("no scenario " + name);
    return *found;
}

std::vector<std::string> labels(const Vesk& card) {
    std::vector<std::string> made;
    for (const Meter& meter : card.payload.content.as<MeterContent>()->meters) made.push_back(meter.label);
    return made;
}

TEST_F(UsageScenes, ThirtyThreeScenesInTheirOrderOnAnyDay) {
    const std::vector<std::string> expected = {"U10-usage-ear",
                                               "U11-usage-ear-labels",
                                               "U12-usage-ear-warning",
                                               "U13-usage-ear-stale",
                                               "U14-usage-ear-both-week",
                                               "U20-usage-rows",
                                               "U21-usage-rows-warning",
                                               "U22-usage-rows-stale",
                                               "U23-usage-rows-hover",
                                               "U24-usage-rows-dense",
                                               "U30-usage-tiles",
                                               "U31-usage-tiles-warning",
                                               "U32-usage-tile-beside-weather",
                                               "U40-usage-hero-claude",
                                               "U41-usage-hero-extra-usage",
                                               "U42-usage-hero-codex-credits",
                                               "U43-usage-hero-week-warning",
                                               "U25-usage-rows-five",
                                               "U27-usage-grok-free",
                                               "U15-usage-ear-five",
                                               "U26-usage-signed-out-others",
                                               "U50-usage-peek-limit",
                                               "U60-usage-setup-rows",
                                               "U61-usage-setup-states",
                                               "U62-usage-setup-tiles",
                                               "U63-usage-sign-in",
                                               "U64-usage-signing-in",
                                               "U65-usage-installing",
                                               "U70-usage-api-spend-rows",
                                               "U71-usage-api-spend-tiles",
                                               "U72-usage-api-over-budget",
                                               "U73-usage-api-ear",
                                               "U74-usage-api-setup"};
    // Two cards a scene, except these.
    const std::map<std::string, std::size_t> counts = {{"U10-usage-ear", 1},
                                                       {"U12-usage-ear-warning", 1},
                                                       {"U13-usage-ear-stale", 1},
                                                       {"U20-usage-rows", 3},
                                                       {"U24-usage-rows-dense", 7},
                                                       {"U40-usage-hero-claude", 1},
                                                       {"U41-usage-hero-extra-usage", 1},
                                                       {"U42-usage-hero-codex-credits", 1},
                                                       {"U43-usage-hero-week-warning", 1},
                                                       {"U25-usage-rows-five", 5},
                                                       {"U27-usage-grok-free", 3},
                                                       {"U15-usage-ear-five", 5},
                                                       {"U26-usage-signed-out-others", 3},
                                                       {"U50-usage-peek-limit", 1},
                                                       {"U73-usage-api-ear", 1}};
    for (const double now : {kNow, utcNoon(12, 31), utcNoon(2, 28), utcNoon(3, 6), utcNoon(3, 7), utcNoon(3, 8)}) {
        std::vector<std::string> names;
        for (const Scenario& scene : ScenarioBuilders::usage(now)) {
            names.push_back(scene.name);
            EXPECT_TRUE(scene.layout) << scene.name;
            const auto other = counts.find(scene.name);
            EXPECT_EQ(scene.vesks.size(), other == counts.end() ? 2u : other->second) << scene.name;
        }
        EXPECT_EQ(names, expected) << now;
    }
}

TEST_F(UsageScenes, TwoBuildsAtOneMomentAreAlike) {
    const std::vector<Scenario> first = ScenarioBuilders::usage(kNow);
    const std::vector<Scenario> second = ScenarioBuilders::usage(kNow);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].vesks, second[i].vesks) << first[i].name;
        EXPECT_EQ(first[i].layout, second[i].layout) << first[i].name;
        EXPECT_EQ(first[i].hoveredVeskID, second[i].hoveredVeskID) << first[i].name;
    }
}

TEST_F(UsageScenes, PlanCardsLeadWithTheirFullestMeterAndWarnFromEightyPercent) {
    const UsageFixtures fixtures(kNow);
    struct Case {
        double session;
        double week;
        bool extra;
        std::vector<std::string> order;
        VeskState state;
        std::optional<std::string> subtitleStart;
    };
    const Case cases[] = {
        {0.33, 0.24, false, {"Session", "Week", "Fable"}, VeskState::Idle, "Max 5x"},
        {0.2, 0.36, false, {"Week", "Session", "Fable"}, VeskState::Idle, "Max 5x"},
        {0.3, 0.3, false, {"Session", "Week", "Fable"}, VeskState::Idle, "Max 5x"},
        {0.05, 0.02, false, {"Fable", "Week", "Session"}, VeskState::Idle, "Max 5x"},
        {0.33, 0.24, true, {"Session", "Week", "Fable", "Extra usage"}, VeskState::Idle, "Max 5x"},
        {0.2, 0.36, true, {"Week", "Session", "Fable", "Extra usage"}, VeskState::Idle, "Max 5x"},
        {0.79, 0.24, false, {"Session", "Week", "Fable"}, VeskState::Idle, "Max 5x"},
        {0.8, 0.24, false, {"Session", "Week", "Fable"}, VeskState::Attention, "80% of"},
        {0.33, 0.91, false, {"Week", "Session", "Fable"}, VeskState::Attention, "91% of"},
        {1.0, 0.24, false, {"Session", "Week", "Fable"}, VeskState::Attention, "Session limit reached"},
    };
    for (const Case& c : cases) {
        const Vesk card = fixtures.claude(c.session, c.week, c.extra);
        EXPECT_EQ(card.payload.id, "builtin.usage/claude");
        std::vector<std::string> order = labels(card);
        // headlineFirst moves only the fullest to the front; the rest keep their order.
        EXPECT_EQ(order.front(), c.order.front()) << c.session << " " << c.week;
        EXPECT_EQ(order.size(), c.order.size());
        if (c.extra) {
            EXPECT_EQ(order.back(), "Extra usage");
        }
        EXPECT_EQ(card.payload.state, c.state) << c.session << " " << c.week;
        ASSERT_TRUE(card.payload.subtitle);
        EXPECT_EQ(card.payload.subtitle->rfind(*c.subtitleStart, 0), 0u) << *card.payload.subtitle;
    }
    const Vesk extra = fixtures.claude(0.33, 0.24, true);
    const Meter& last = extra.payload.content.as<MeterContent>()->meters.back();
    EXPECT_FALSE(last.resetsAt);
    EXPECT_EQ(last.used, TypedValue::currency(12.5, "USD"));
    EXPECT_EQ(last.limit, TypedValue::currency(50, "USD"));
}

TEST_F(UsageScenes, AStaleCardWasFetchedThreeHoursAgo) {
    const UsageFixtures fixtures(kNow);
    const Vesk stale = fixtures.claude(0.33, 0.24, false, true);
    EXPECT_TRUE(stale.isStale);
    EXPECT_EQ(stale.receivedAt, kNow - 10800);
    EXPECT_EQ(stale.payload.staleAfter, kNow - 7200);
    EXPECT_EQ(stale.stateChangedAt, kNow);
    EXPECT_EQ(stale.payload.emittedAt, kNow);
    const Vesk fresh = fixtures.claude(0.33, 0.24);
    EXPECT_FALSE(fresh.isStale);
    EXPECT_EQ(fresh.payload.staleAfter, kNow + 3600);
    EXPECT_FALSE(fresh.loudUntil);
    EXPECT_EQ(fixtures.claude(0.86, 0.24, false, false, true).loudUntil, kNow + 4);
}

TEST_F(UsageScenes, CodexPlansShareOneCardAndCreditsAreTheOnlyFact) {
    const UsageFixtures fixtures(kNow);
    EXPECT_EQ(fixtures.codex(0.12, 0.4).payload.id, "builtin.usage/codex");
    EXPECT_EQ(fixtures.codexFree().payload.id, "builtin.usage/codex");
    EXPECT_EQ(fixtures.codexFree().payload.subtitle, "ChatGPT Free");
    EXPECT_TRUE(fixtures.codex(0.12, 0.4).payload.facts.empty());
    const std::vector<Fact> facts = fixtures.codex(0.12, 0.4, 120).payload.facts;
    ASSERT_EQ(facts.size(), 1u);
    EXPECT_EQ(facts[0].label, "Credits");
    std::vector<std::string> ids;
    for (const Vesk& card : fixtures.others()) ids.push_back(card.payload.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"builtin.usage/cursor", "builtin.usage/copilot", "builtin.usage/grok"}));
    EXPECT_EQ(named(ScenarioBuilders::usage(kNow), "U27-usage-grok-free").vesks[2].payload.subtitle,
              "Nothing metered on the Free plan");
}

TEST_F(UsageScenes, OpenAISpendsSixTenthsOfAnthropicDayByDayInUTC) {
    const UsageFixtures fixtures(kNow);
    const SpendReading anthropic = fixtures.spendReading(SpendProvider::anthropic);
    const SpendReading openai = fixtures.spendReading(SpendProvider::openai);
    ASSERT_EQ(anthropic.days.size(), 31u);
    ASSERT_EQ(openai.days.size(), 31u);
    EXPECT_EQ(anthropic.days.back().start, wallClock("UTC", 2026, 6, 11, 0, 0));
    EXPECT_EQ(anthropic.days.front().start, wallClock("UTC", 2026, 5, 12, 0, 0));
    EXPECT_EQ(anthropic.days[7].amount, 0.0);
    for (std::size_t i = 0; i < 31; ++i) {
        EXPECT_EQ(openai.days[i].start, anthropic.days[i].start);
        EXPECT_DOUBLE_EQ(openai.days[i].amount, 0.6 * anthropic.days[i].amount);
    }
    const double total = std::accumulate(anthropic.days.begin(), anthropic.days.end(), 0.0,
                                         [](double sum, const SpendReading::Day& day) { return sum + day.amount; });
    EXPECT_NEAR(total, 106.5, 1e-9);
    EXPECT_EQ(fixtures.spend(SpendProvider::anthropic).payload.facts.at(0).value, TypedValue::currency(36.6, "USD"));
}

// The over-budget scene against a budget of 40 dollars on the days that matter of a UTC month.
TEST_F(UsageScenes, TheOverBudgetCardFollowsTheDayOfTheUTCMonth) {
    struct Case {
        double now;
        double monthToDate;
        VeskState state;
        std::optional<std::string> subtitle;
    };
    const Case cases[] = {
        {utcNoon(3, 6), 30.0, VeskState::Idle, std::nullopt},
        {utcNoon(3, 7), 36.6, VeskState::Attention, "$36.60 of this month’s $40 budget spent"},
        {utcNoon(3, 8), 41.5, VeskState::Attention, "Over this month’s $40 budget"},
        {utcNoon(2, 28), 104.1, VeskState::Attention, "Over this month’s $40 budget"},
        {utcNoon(12, 31), 106.5, VeskState::Attention, "Over this month’s $40 budget"},
        // Just after midnight UTC, still the 6th in Auckland's evening: the UTC day counts.
        {wallClock("UTC", 2026, 3, 7, 0, 30), 36.6, VeskState::Attention, "$36.60 of this month’s $40 budget spent"},
    };
    for (const Case& c : cases) {
        const std::vector<Scenario> scenes = ScenarioBuilders::usage(c.now);
        const Vesk& card = named(scenes, "U72-usage-api-over-budget").vesks[0];
        EXPECT_EQ(card.payload.id, "builtin.usage/anthropic-api");
        const auto* meters = card.payload.content.as<MeterContent>();
        ASSERT_TRUE(meters);
        ASSERT_EQ(meters->meters.size(), 1u);
        EXPECT_NEAR(meters->meters[0].fraction, c.monthToDate / 40, 1e-9) << c.now;
        EXPECT_EQ(card.payload.state, c.state) << c.now;
        if (c.subtitle) {
            EXPECT_EQ(card.payload.subtitle, c.subtitle) << c.now;
        }
        EXPECT_EQ(card.loudUntil, c.now + 4);
    }
}

}  // namespace usage_scenarios_test
}  // namespace nimbril
