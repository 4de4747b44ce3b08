#include <gtest/gtest.h>

#include <algorithm>

#include "app/gallery/scenario_builders.h"

namespace nimbril {
namespace {

constexpr double kNow = 1781000000;

const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == name; });
    if (found == scenes.end()) throw std::runtime_error("no scenario " + name);
    return *found;
}

std::vector<std::string> ids(const Scenario& scene) {
    std::vector<std::string> made;
    for (const Vesk& vesk : scene.vesks) made.push_back(vesk.id());
    return made;
}

// The pet scenes wait for the pet's looks and voice lines to be reachable from the gallery.
TEST(LayoutScenarios, TheSceneListInOrderEveryOneWithALayout) {
    const std::vector<std::string> expected = {"L70-ears-both-sides",     "L71-ears-right-only",
                                               "L72-ears-styles",         "L73-ears-music-only",
                                               "L74-ears-attention",      "L74b-peek-beside-ears",
                                               "L75-ears-overflow",       "L80-panel-rows-and-tiles",
                                               "L81-panel-tiles-only",    "L82-panel-attention-floats",
                                               "L83-panel-media-hero",    "L84-panel-empty-with-tools",
                                               "L85-panel-empty",         "L86-tool-json",
                                               "L87-tool-output",         "L88-tiles-every-layout",
                                               "L89-tiles-states",        "L90-edit",
                                               "L90b-edit-add-search",    "L90c-edit-add-nothing",
                                               "L90d-edit-add-directory", "L91-edit-selected-chip",
                                               "L92-edit-selected-panel", "L93-edit-dragging",
                                               "L94-edit-empty",          "L96-all-tools",
                                               "L95-edit-crowded-ears"};
    std::vector<std::string> names;
    for (const Scenario& scene : ScenarioBuilders::layout(kNow)) {
        names.push_back(scene.name);
        ASSERT_TRUE(scene.layout) << scene.name;
        EXPECT_EQ(scene.layout->version, 1) << scene.name;
        for (const Vesk& vesk : scene.vesks) {
            EXPECT_EQ(vesk.receivedAt, kNow) << scene.name;
            EXPECT_EQ(vesk.stateChangedAt, kNow) << scene.name;
        }
    }
    EXPECT_EQ(names, expected);
}

TEST(LayoutScenarios, CardsAndMarksOfTheScenesThatDifferFromTheStandardSet) {
    const std::vector<Scenario> scenes = ScenarioBuilders::layout(kNow);
    const std::vector<std::string> standard = {"builtin.nowplaying/current", "dev.nimbril.claude-code/api-refactor",
                                               "dev.nimbril.calendar/next",  "builtin.timer/focus",
                                               "builtin.weather/current",    "dev.nimbril.stripe/revenue-today",
                                               "builtin.battery/internal"};
    EXPECT_EQ(ids(named(scenes, "L70-ears-both-sides")), standard);
    std::vector<std::string> crowded = standard;
    crowded.push_back("dev.nimbril.vercel/deploy-web");
    crowded.push_back("dev.nimbril.markets/NVDA");
    EXPECT_EQ(ids(named(scenes, "L75-ears-overflow")), crowded);
    EXPECT_EQ(ids(named(scenes, "L95-edit-crowded-ears")), crowded);

    const Scenario& states = named(scenes, "L89-tiles-states");
    std::vector<bool> stale;
    for (const Vesk& vesk : states.vesks) stale.push_back(vesk.isStale);
    EXPECT_EQ(stale, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(states.vesks[3].source.id, "dev.nimbril.vercel2");
    EXPECT_EQ(states.vesks[3].source.title, "Vercel");

    const NotchLayout& styles = *named(scenes, "L72-ears-styles").layout;
    EXPECT_EQ(styles.appearance.at("builtin.weather").tint, IconTint::Yellow);
    EXPECT_EQ(named(scenes, "L87-tool-output").toolBlocks.size(), 3u);
    EXPECT_EQ(named(scenes, "L87-tool-output").toolValues.text("input")->size(), 32u);
    EXPECT_EQ(named(scenes, "L96-all-tools").openToolID, "nimbril.all-tools");
    EXPECT_TRUE(named(scenes, "L85-panel-empty").layout->tools.empty());
    EXPECT_EQ(named(scenes, "L84-panel-empty-with-tools").layout->tools.size(), 6u);
}

}  // namespace
}  // namespace nimbril
