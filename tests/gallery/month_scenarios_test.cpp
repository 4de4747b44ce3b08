#include <gtest/gtest.h>

#include <memory>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/gallery/scenario_builders.h"
#include "app/model/month_content.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace month_scenarios_test {

using testing::PinnedLocale;
using testing::wallClock;

class MonthScenes : public ::testing::Test {
protected:
    MonthScenes() : m_pinned("en_GB", "Europe/Berlin") {}
    void SetUp() override {
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "Europe/Berlin");
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_GB");
    }

private:
    PinnedLocale m_pinned;
};

double berlin(int year, int month, int day, int hour = 15) {
    return wallClock("Europe/Berlin", year, month, day, hour, 20);
}

const MonthContent& month(const Scenario& scene, std::size_t card) {
    const MonthContent* content = scene.vesks.at(card).payload.content.as<MonthContent>();
    if (!content) throw std::runtime_error("no month card in " + scene.name);
    return *content;
}

const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
    for (const Scenario& scene : scenes)
        if (scene.name == name) return scene;
    throw std::runtime_error("no scenario " + name);
}

TEST_F(MonthScenes, TwentyTwoScenesWhateverTheDate) {
    const std::vector<std::string> expected = {"M01-month-ear",
                                               "M1x-month-row",
                                               "M2x-month-card",
                                               "M2x-month-card-other-day",
                                               "M2x-month-card-quiet-day",
                                               "M2x-month-tile",
                                               "M3x-month-open",
                                               "M3x-month-open-ahead",
                                               "M4x-month-card-busy",
                                               "M4x-month-open-busy",
                                               "M4x-month-row-busy",
                                               "M5x-month-card-dates-only",
                                               "M5x-month-row-dates-only",
                                               "M5x-month-open-dates-only",
                                               "M5x-month-tile-dates-only",
                                               "M6x-month-card-asking",
                                               "M6x-month-row-asking",
                                               "M6x-month-open-asking",
                                               "M6x-month-tile-asking",
                                               "M6x-month-card-refused",
                                               "M7x-month-card-with-next",
                                               "M7x-month-rows-with-next"};
    for (const double now : {berlin(2026, 6, 11), berlin(2026, 12, 31), berlin(2026, 2, 28), berlin(2026, 3, 29, 1)}) {
        std::vector<std::string> names;
        for (const Scenario& scene : ScenarioBuilders::month(now)) {
            names.push_back(scene.name);
            EXPECT_EQ(scene.configureModel != nullptr, scene.name.find("-open") != std::string::npos) << scene.name;
        }
        EXPECT_EQ(names, expected);
    }
}

// Eleven day keys around today, kept across the month's ends; the next month after December is
// January of the next year.
TEST_F(MonthScenes, DayKeysAroundToday) {
    struct Case {
        double now;
        std::string today;
        std::string month;
        std::string nextMonth;
        std::vector<std::string> keys;
        std::string title;
    };
    const Case cases[] = {
        {berlin(2026, 6, 11),
         "2026-06-11",
         "2026-06-01",
         "2026-07-01",
         {"2026-06-02", "2026-06-05", "2026-06-09", "2026-06-11", "2026-06-12", "2026-06-14", "2026-06-17",
          "2026-06-19", "2026-06-24", "2026-06-28", "2026-07-05"},
         "Thursday, 11 June"},
        {berlin(2026, 12, 31),
         "2026-12-31",
         "2026-12-01",
         "2027-01-01",
         {"2026-12-22", "2026-12-25", "2026-12-29", "2026-12-31", "2027-01-01", "2027-01-03", "2027-01-06",
          "2027-01-08", "2027-01-13", "2027-01-17", "2027-01-24"},
         "Thursday, 31 December"},
        {berlin(2026, 2, 28),
         "2026-02-28",
         "2026-02-01",
         "2026-03-01",
         {"2026-02-19", "2026-02-22", "2026-02-26", "2026-02-28", "2026-03-01", "2026-03-03", "2026-03-06",
          "2026-03-08", "2026-03-13", "2026-03-17", "2026-03-24"},
         "Saturday, 28 February"},
        // Ten past one on the day the clocks go forward.
        {wallClock("Europe/Berlin", 2026, 3, 29, 1, 10),
         "2026-03-29",
         "2026-03-01",
         "2026-04-01",
         {"2026-03-20", "2026-03-23", "2026-03-27", "2026-03-29", "2026-03-30", "2026-04-01", "2026-04-04",
          "2026-04-06", "2026-04-11", "2026-04-15", "2026-04-22"},
         "Sunday, 29 March"},
    };
    for (const Case& c : cases) {
        const std::vector<Scenario> scenes = ScenarioBuilders::month(c.now);
        const MonthContent& today = month(named(scenes, "M2x-month-card"), 1);
        EXPECT_EQ(today.today, c.today);
        EXPECT_EQ(today.selected, c.today);
        EXPECT_EQ(today.month, c.month);
        EXPECT_EQ(today.counts.at(c.today), 3);
        std::vector<std::string> keys;
        for (const auto& [key, count] : today.counts) keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.today;
        const MonthContent& ahead = month(named(scenes, "M3x-month-open-ahead"), 1);
        EXPECT_EQ(ahead.month, c.nextMonth);
        EXPECT_EQ(ahead.selected, c.nextMonth);
        EXPECT_EQ(ahead.today, c.today);
        // Every month card has today's date as its title.
        for (const Scenario& scene : scenes)
            for (const Vesk& card : scene.vesks)
                if (card.payload.id == "builtin.calendar/month") {
                    EXPECT_EQ(card.payload.title, c.title) << scene.name;
                }
    }
}

TEST_F(MonthScenes, TheDatesOnlyCardsShowNoEventsAndAskWithOneButton) {
    const std::vector<Scenario> scenes = ScenarioBuilders::month(berlin(2026, 6, 11));
    struct Case {
        std::string scene;
        std::optional<std::string> subtitle;
        std::optional<std::string> action;
    };
    const Case cases[] = {{"M5x-month-card-dates-only", std::nullopt, std::nullopt},
                          {"M6x-month-card-asking", "Show your events", "Allow Access"},
                          {"M6x-month-card-refused", "Calendar access is off", "Open Settings"}};
    for (const Case& c : cases) {
        const Vesk& card = named(scenes, c.scene).vesks[1];
        const MonthContent& content = month(named(scenes, c.scene), 1);
        EXPECT_TRUE(content.datesOnly) << c.scene;
        EXPECT_TRUE(content.counts.empty()) << c.scene;
        EXPECT_TRUE(content.events.empty()) << c.scene;
        EXPECT_EQ(card.payload.subtitle, c.subtitle) << c.scene;
        EXPECT_EQ(card.payload.actions.size(), c.action ? 1u : 0u) << c.scene;
        if (c.action) {
            EXPECT_EQ(card.payload.actions[0].label, *c.action) << c.scene;
            ASSERT_TRUE(content.notice);
            EXPECT_EQ(content.notice->actions.size(), 2u) << c.scene;
        } else {
            EXPECT_FALSE(content.notice);
        }
    }
    const MonthContent& busy = month(named(scenes, "M4x-month-card-busy"), 1);
    ASSERT_EQ(busy.events.size(), 11u);
    EXPECT_TRUE(busy.events[0].isAllDay);
    EXPECT_EQ(busy.events[1].title.size(), 81u);
    // The subtitle and today's count are the card's own: eleven events listed today, eleven counted.
    EXPECT_EQ(named(scenes, "M4x-month-card-busy").vesks[1].payload.subtitle, "11 events today");
    EXPECT_EQ(busy.counts.at(busy.today), 11);
    for (const char* scene : {"M2x-month-card", "M4x-month-card-busy", "M4x-month-row-busy"}) {
        const MonthContent& listed = month(named(scenes, scene), 1);
        ASSERT_EQ(listed.selected, listed.today) << scene;
        EXPECT_EQ(listed.counts.at(listed.today), static_cast<std::int64_t>(listed.events.size())) << scene;
        EXPECT_EQ(named(scenes, scene).vesks[1].payload.subtitle,
                  std::to_string(listed.events.size()) + " events today")
            << scene;
    }
    EXPECT_EQ(named(scenes, "M7x-month-card-with-next").vesks[2].payload.title, "No more meetings today");
}

TEST_F(MonthScenes, TwoBuildsAtOneMomentAreAlike) {
    const double now = berlin(2026, 6, 11);
    const std::vector<Scenario> first = ScenarioBuilders::month(now);
    const std::vector<Scenario> second = ScenarioBuilders::month(now);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].vesks, second[i].vesks) << first[i].name;
        EXPECT_EQ(first[i].layout, second[i].layout) << first[i].name;
    }
}

}  // namespace month_scenarios_test
}  // namespace nimbril
