#include <gtest/gtest.h>

#include <algorithm>

#include "app/gallery/scenario_builders.h"
#include "app/model/session_content.h"

namespace nimbril {
namespace countdown_scenarios_test {

constexpr double kNow = 1781000000;

const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == name; });
    if (found == scenes.end()) throw std::runtime_error("no scenario " + name);
    return *found;
}

TEST(CountdownScenarios, SeventeenScenesInOrderWithTheirKeys) {
    const std::vector<std::string> expected = {
        "60-compact-countdown-imminent",    "61-compact-countdown-now",
        "62-compact-countdown-days",        "62-hero-countdown-imminent-neutral-state",
        "70-hero-countdown-missing-fields", "71-hero-countdown-long-strings",
        "72-hero-countdown-imminent",       "73-hero-countdown-in-progress",
        "74-hero-countdown-failure",        "75-hero-countdown-stalled",
        "76-hero-countdown-success",        "77-hero-countdown-stale",
        "78-hero-countdown-offline",        "79-hero-countdown-command",
        "79b-hero-countdown-bad-link",      "80-list-countdown-states",
        "81-list-countdown-and-stat"};
    std::vector<std::string> names;
    for (const Scenario& scene : ScenarioBuilders::countdown(kNow)) {
        names.push_back(scene.name);
        EXPECT_EQ(scene.commandHeld, scene.name == "79-hero-countdown-command") << scene.name;
        EXPECT_EQ(scene.optionHeld, scene.name == "81-list-countdown-and-stat") << scene.name;
    }
    EXPECT_EQ(names, expected);
}

TEST(CountdownScenarios, FirstCardTargetStateAndMarks) {
    struct Case {
        std::string scene;
        VeskState state;
        double targetFromNow;
        bool loud;
        bool stale;
        double receivedAgo;
    };
    const Case cases[] = {
        {"60-compact-countdown-imminent", VeskState::Attention, 40, true, false, 0},
        {"61-compact-countdown-now", VeskState::Attention, -20, true, false, 0},
        {"62-compact-countdown-days", VeskState::Idle, 3 * 86400, false, false, 0},
        {"62-hero-countdown-imminent-neutral-state", VeskState::Running, 40, false, false, 0},
        {"70-hero-countdown-missing-fields", VeskState::Idle, 47 * 60, false, false, 0},
        {"73-hero-countdown-in-progress", VeskState::Running, -180, false, false, 0},
        {"74-hero-countdown-failure", VeskState::Failure, -660, true, false, 0},
        {"75-hero-countdown-stalled", VeskState::Stalled, -240, true, false, 0},
        {"76-hero-countdown-success", VeskState::Success, -90, true, false, 0},
        {"77-hero-countdown-stale", VeskState::Idle, 120, false, true, 600},
        {"78-hero-countdown-offline", VeskState::Offline, -180, false, true, 900},
        {"79b-hero-countdown-bad-link", VeskState::Failure, 0, true, false, 0},
    };
    const std::vector<Scenario> scenes = ScenarioBuilders::countdown(kNow);
    for (const Case& c : cases) {
        const Vesk& card = named(scenes, c.scene).vesks.front();
        const CountdownContent* countdown = card.payload.content.as<CountdownContent>();
        ASSERT_TRUE(countdown) << c.scene;
        EXPECT_EQ(card.payload.state, c.state) << c.scene;
        EXPECT_EQ(countdown->target, kNow + c.targetFromNow) << c.scene;
        EXPECT_EQ(card.loudUntil.has_value(), c.loud) << c.scene;
        EXPECT_EQ(card.isStale, c.stale) << c.scene;
        EXPECT_EQ(card.receivedAt, kNow - c.receivedAgo) << c.scene;
    }
    EXPECT_FALSE(named(scenes, "70-hero-countdown-missing-fields").vesks[0].payload.subtitle);
    const VeskPayload& bad = named(scenes, "79b-hero-countdown-bad-link").vesks[0].payload;
    EXPECT_EQ(*bad.content.as<CountdownContent>(), CountdownContent{kNow});
}

TEST(CountdownScenarios, OnlyTheFirstRowOfTheStatesListIsLoud) {
    const std::vector<Scenario> scenes = ScenarioBuilders::countdown(kNow);
    std::vector<bool> loud;
    for (const Vesk& vesk : named(scenes, "80-list-countdown-states").vesks) loud.push_back(vesk.loudUntil.has_value());
    EXPECT_EQ(loud, (std::vector<bool>{true, false, false, false, false, false}));
    const VeskPayload& launch = named(scenes, "71-hero-countdown-long-strings").vesks[0].payload;
    EXPECT_EQ(launch.title.size(), 54u);
    EXPECT_EQ(launch.subtitle->size(), 112u);
}

}  // namespace countdown_scenarios_test
}  // namespace nimbril
