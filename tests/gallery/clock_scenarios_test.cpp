#include <gtest/gtest.h>

#include <memory>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/gallery/scenario_builders.h"
#include "app/gallery/time_fixtures.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace clock_scenarios_test {

using testing::PinnedLocale;
using testing::wallClock;

const double kNow = wallClock("UTC", 2026, 3, 17, 21, 30);

// The machine's zone is far from the clocks' own local zone, which must not follow it.
class ClockScenes : public ::testing::Test {
protected:
    ClockScenes() : m_pinned("en_US", "Asia/Kolkata") {}
    void SetUp() override {
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "Asia/Kolkata");
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
    }

private:
    PinnedLocale m_pinned;
};

std::vector<std::string> ids(const std::vector<Vesk>& cards) {
    std::vector<std::string> made;
    for (const Vesk& card : cards) made.push_back(card.id());
    return made;
}

TEST_F(ClockScenes, EightScenesInTheirOrder) {
    std::vector<std::string> names;
    for (const Scenario& scene : ScenarioBuilders::clock(kNow)) names.push_back(scene.name);
    EXPECT_EQ(names, (std::vector<std::string>{"T50-clock-tiles-four", "T51-clock-tiles-default", "T52-clock-rows",
                                               "T53-clock-unknown-place", "T54-clock-ear-label-chips",
                                               "T55-clock-ear-icon-and-value", "T56-clock-hero-one-place",
                                               "T57-clock-rows-option"}));
}

TEST_F(ClockScenes, PlacesTextsGiveTheirCards) {
    struct Case {
        const char* places;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"San Francisco, London, Tokyo, Mumbai",
         {"builtin.clock/san-francisco", "builtin.clock/london", "builtin.clock/tokyo", "builtin.clock/mumbai"}},
        {"", {"builtin.clock/los-angeles"}},
        {"New York, Atlantis, UTC+5:30",
         {"builtin.clock/new-york", "builtin.clock/unknown-atlantis", "builtin.clock/utc-5-30"}}};
    for (const Case& c : cases) {
        const std::vector<Vesk> cards = TimeFixtures::clocks(c.places, "America/Los_Angeles", kNow);
        EXPECT_EQ(ids(cards), c.ids) << c.places;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i].arrival, std::int64_t(i) + 1) << c.places;
            EXPECT_DOUBLE_EQ(cards[i].receivedAt, kNow + 0.001 * double(i)) << c.places;
            EXPECT_EQ(cards[i].source.id, "builtin.clock");
            EXPECT_FALSE(cards[i].loudUntil);
        }
    }
    const std::vector<Vesk> mixed = TimeFixtures::clocks("New York, Atlantis, UTC+5:30", "America/Los_Angeles", kNow);
    EXPECT_EQ(mixed.at(1).payload.title, "Can’t find “Atlantis”");
    EXPECT_EQ(mixed.at(2).payload.title, "UTC+5:30");
    // San Francisco shares Los Angeles' zone: local time, whatever this machine's zone is.
    const std::vector<Vesk> four = TimeFixtures::clocks("San Francisco, London", "America/Los_Angeles", kNow);
    EXPECT_EQ(four.at(0).payload.subtitle, "Local time");
    EXPECT_NE(four.at(1).payload.subtitle, "Local time");
}

TEST_F(ClockScenes, LayoutsNameTheCardsTheyPlace) {
    const std::vector<Scenario> scenes = ScenarioBuilders::clock(kNow);
    const Scenario& labels = scenes.at(4);
    ASSERT_EQ(labels.layout->left.size(), 2u);
    EXPECT_EQ(labels.layout->left[0].key, "builtin.clock/london");
    EXPECT_EQ(labels.layout->left[1].key, "builtin.clock/tokyo");
    EXPECT_EQ(labels.layout->right.at(0).key, "builtin.timer");
    EXPECT_EQ(labels.vesks.size(), 5u);
    const Scenario& hero = scenes.at(6);
    ASSERT_EQ(hero.vesks.size(), 1u);
    EXPECT_EQ(hero.vesks[0].arrival, 2);
    EXPECT_EQ(hero.layout->panel.at(0).key, "builtin.clock/london");
    EXPECT_EQ(ids(scenes.at(1).vesks),
              (std::vector<std::string>{"builtin.clock/los-angeles", "builtin.weather/current"}));
}

// T57 is T52 with Option held, and nothing else.
TEST_F(ClockScenes, OptionRowsDifferOnlyByTheKey) {
    const std::vector<Scenario> scenes = ScenarioBuilders::clock(kNow);
    const Scenario& rows = scenes.at(2);
    const Scenario& option = scenes.at(7);
    EXPECT_FALSE(rows.optionHeld);
    EXPECT_TRUE(option.optionHeld);
    EXPECT_EQ(option.vesks, rows.vesks);
    EXPECT_EQ(option.layout, rows.layout);
    EXPECT_EQ(option.kind, rows.kind);
}

TEST_F(ClockScenes, TwoBuildsAlike) {
    const std::vector<Scenario> first = ScenarioBuilders::clock(kNow);
    const std::vector<Scenario> second = ScenarioBuilders::clock(kNow);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].vesks, second[i].vesks) << first[i].name;
        EXPECT_EQ(first[i].layout, second[i].layout) << first[i].name;
    }
}

}  // namespace clock_scenarios_test
}  // namespace nimbril
