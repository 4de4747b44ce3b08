#include <gtest/gtest.h>

#include <memory>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/gallery/scenario_builders.h"
#include "app/gallery/time_fixtures.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace shortcuts_scenarios_test {

using testing::PinnedLocale;
using testing::wallClock;

const double kNow = wallClock("America/New_York", 2026, 5, 4, 8, 5);

class ShortcutsScenes : public ::testing::Test {
protected:
    ShortcutsScenes() : m_pinned("en_US", "America/New_York") {}
    void SetUp() override {
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "America/New_York");
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
    }

private:
    PinnedLocale m_pinned;
};

std::vector<std::string> keys(const std::vector<Vesk>& cards) {
    std::vector<std::string> made;
    for (const Vesk& card : cards)
        if (card.source.id == "builtin.shortcuts")
            made.push_back(card.id().substr(std::string("builtin.shortcuts/").size()));
    return made;
}

TEST_F(ShortcutsScenes, TwentyFiveScenesInTheirOrder) {
    const std::vector<std::string> expected = {
        "T6x-shortcuts-row-idle",         "T6x-shortcuts-row-running",     "T6x-shortcuts-row-ran",
        "T6x-shortcuts-row-finished",     "T6x-shortcuts-row-failed",      "T6x-shortcuts-row-missing",
        "T6x-shortcuts-row-folder",       "T6x-shortcuts-row-long-name",   "T6x-shortcuts-row-empty",
        "T6x-shortcuts-row-empty-folder", "T6x-shortcuts-row-list-failed", "T6x-shortcuts-roomy-running",
        "T6x-shortcuts-roomy-failed",     "T6x-shortcuts-row-idle-hover",  "T6x-shortcuts-row-idle-selected",
        "T7x-shortcuts-tile-idle",        "T7x-shortcuts-tile-running",    "T7x-shortcuts-tile-failed",
        "T7x-shortcuts-tile-empty",       "T7x-shortcuts-tile-folder",     "T7x-shortcuts-hero-one",
        "T7x-shortcuts-hero-empty",       "T80-shortcuts-ear-pinned",      "T81-shortcuts-peek-failed",
        "T82-shortcuts-peek-finished"};
    std::vector<std::string> names;
    for (const Scenario& scene : ScenarioBuilders::shortcuts(kNow)) names.push_back(scene.name);
    EXPECT_EQ(names, expected);
}

// What each state's cards are, and which of them asked to be loud are.
TEST_F(ShortcutsScenes, StatesGiveTheirCards) {
    struct Case {
        const char* state;
        std::vector<std::string> keys;
        std::vector<VeskState> states;
        std::optional<std::string> loudKey;
    };
    const auto I = VeskState::Idle;
    const std::vector<std::string> four = {"sc-focus-on", "sc-lights-off", "sc-morning-routine", "sc-back-up-notes"};
    const Case cases[] = {
        {"idle", four, {I, I, I, I}, std::nullopt},
        {"running", four, {I, I, I, I}, std::nullopt},
        // Under five seconds: the card only says when it ran.
        {"ran", four, {I, I, I, I}, std::nullopt},
        {"finished", four, {I, I, VeskState::Success, I}, "sc-morning-routine"},
        {"failed", four, {I, VeskState::Failure, I, I}, "sc-lights-off"},
        {"missing", {"sc-focus-on", "sc-lights-off", "shortcuts"}, {I, I, I}, std::nullopt},
        {"long-name",
         {"sc-summarise-all-of-today-s-clipboard-into-my-new-journal-entry", "sc-lights-off"},
         {I, I},
         std::nullopt},
        {"empty", {"shortcuts"}, {I}, std::nullopt},
        {"list-failed", {"shortcuts"}, {I}, std::nullopt},
        {"roomy-failed",
         {"sc-focus-on", "sc-lights-off", "sc-morning-routine"},
         {I, VeskState::Failure, I},
         "sc-lights-off"},
    };
    for (const Case& c : cases) {
        const ShortcutsState state = TimeFixtures::shortcutsState(c.state, kNow);
        for (const bool loud : {false, true}) {
            const std::vector<Vesk> cards = TimeFixtures::shortcuts(state, kNow, loud);
            EXPECT_EQ(keys(cards), c.keys) << c.state;
            ASSERT_EQ(cards.size(), c.states.size()) << c.state;
            for (std::size_t i = 0; i < cards.size(); ++i) {
                EXPECT_EQ(cards[i].payload.state, c.states[i]) << c.state << " " << i;
                EXPECT_EQ(cards[i].arrival, std::int64_t(i) + 1);
                EXPECT_DOUBLE_EQ(cards[i].receivedAt, kNow + 0.001 * double(i));
                const bool isLoud = loud && c.loudKey && keys({cards[i]}).at(0) == *c.loudKey;
                EXPECT_EQ(cards[i].loudUntil, isLoud ? std::optional<double>(kNow + 4) : std::nullopt) << c.state;
            }
        }
    }
    EXPECT_THROW(TimeFixtures::shortcutsState("asleep", kNow), std::invalid_argument);
}

TEST_F(ShortcutsScenes, FailureTextAndActions) {
    const std::vector<Vesk> failed = TimeFixtures::shortcuts(TimeFixtures::shortcutsState("failed", kNow), kNow, true);
    EXPECT_EQ(failed.at(1).payload.subtitle, "Didn’t finish: The Home hub isn’t responding.");
    ASSERT_FALSE(failed.at(1).payload.actions.empty());
    EXPECT_EQ(failed.at(1).payload.actions[0].label, "Try again");
    const std::vector<Vesk> running =
        TimeFixtures::shortcuts(TimeFixtures::shortcutsState("running", kNow), kNow, false);
    EXPECT_TRUE(running.at(2).payload.actions.empty());
}

// A peek shows the published order: failure, then success, then the idle cards by arrival.
TEST_F(ShortcutsScenes, PeeksInTheCardOrder) {
    const std::vector<Scenario> scenes = ScenarioBuilders::shortcuts(kNow);
    EXPECT_EQ(keys(scenes.at(23).vesks),
              (std::vector<std::string>{"sc-lights-off", "sc-focus-on", "sc-morning-routine", "sc-back-up-notes"}));
    EXPECT_EQ(keys(scenes.at(24).vesks),
              (std::vector<std::string>{"sc-morning-routine", "sc-focus-on", "sc-lights-off", "sc-back-up-notes"}));
    EXPECT_EQ(scenes.at(23).kind, Scenario::Kind::peek);
    EXPECT_EQ(scenes.at(13).hoveredVeskID, "builtin.shortcuts/sc-lights-off");
    EXPECT_EQ(scenes.at(14).selectedVeskID, "builtin.shortcuts/sc-lights-off");
    EXPECT_EQ(scenes.at(22).layout->right.at(0).key, "builtin.shortcuts/sc-focus-on");
    for (const std::size_t roomy : {11, 12, 20, 21, 22}) EXPECT_TRUE(scenes.at(roomy).layout->tools.empty());
    for (const std::size_t tray : {0, 15}) EXPECT_FALSE(scenes.at(tray).layout->tools.empty());
    // The companions came at now, before any list.
    for (const Vesk& card : scenes.at(0).vesks)
        if (card.source.id != "builtin.shortcuts") {
            EXPECT_EQ(card.arrival, 0);
        }
}

TEST_F(ShortcutsScenes, TwoBuildsAlike) {
    const std::vector<Scenario> first = ScenarioBuilders::shortcuts(kNow);
    const std::vector<Scenario> second = ScenarioBuilders::shortcuts(kNow);
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].vesks, second[i].vesks) << first[i].name;
}

}  // namespace shortcuts_scenarios_test
}  // namespace nimbril
