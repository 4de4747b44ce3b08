#include <gtest/gtest.h>

#include <algorithm>

#include "app/gallery/scenario_builders.h"

namespace nimbril {
namespace layout_scenarios_test {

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
                                               "L970-pip-calm",           "L98-pip-panel",
                                               "L971-pip-busy",           "L972-pip-needsYou",
                                               "L973-pip-cheer",          "L974-pip-oops",
                                               "L975-pip-sleepy",         "L976-pip-love",
                                               "L977-pip-listening",      "L990-pip-cat-calm",
                                               "L991-pip-bear-busy",      "L992-pip-ghost-cheer",
                                               "L993-pip-robot-needsYou", "L994-pip-cat-sleepy",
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

// The pet scenes show the card the pet source makes: its persona's name, the voice's line for
// the mood and the dressed sprite, beside the timer.
TEST(LayoutScenarios, PetScenesCarryThePersonaMoodLineAndSprite) {
    const std::vector<Scenario> scenes = ScenarioBuilders::layout(kNow);
    struct Case {
        const char* scene;
        const char* title;
        const char* subtitle;
        const char* icon;
    };
    const Case cases[] = {
        {"L970-pip-calm", "Pip", "All quiet", "pixel:pip.calm"},
        {"L972-pip-needsYou", "Pip", "Something needs you", "pixel:pip.needsYou"},
        {"L977-pip-listening", "Pip", "Listening along", "pixel:pip.listening~headphones"},
        {"L991-pip-bear-busy", "Bruno", nullptr, "pixel:pip.busy~bear~beanie~glasses~scarf"},
        {"L993-pip-robot-needsYou", "Unit 7", nullptr, "pixel:pip.needsYou~robot~tophat~shades~bling"},
        {"L994-pip-cat-sleepy", "Mochi", "Napping until morning", "pixel:pip.sleepy~cat~wizard~monocle~spots"},
    };
    for (const Case& c : cases) {
        const Scenario& scene = named(scenes, c.scene);
        ASSERT_EQ(scene.vesks.size(), 2u) << c.scene;
        const VeskPayload& pet = scene.vesks[0].payload;
        EXPECT_EQ(pet.id, "builtin.pip/pip") << c.scene;
        EXPECT_EQ(scene.vesks[0].source.id, "builtin.pip") << c.scene;
        EXPECT_EQ(scene.vesks[0].source.title, "Pip") << c.scene;
        EXPECT_EQ(scene.vesks[0].source.icon, "face.smiling") << c.scene;
        EXPECT_EQ(pet.title, c.title) << c.scene;
        if (c.subtitle) {
            EXPECT_EQ(pet.subtitle, c.subtitle) << c.scene;
        }
        EXPECT_EQ(pet.icon, c.icon) << c.scene;
        ASSERT_EQ(pet.actions.size(), 1u) << c.scene;
        EXPECT_EQ(pet.actions[0].id, "pet") << c.scene;
        EXPECT_EQ(scene.vesks[1].id(), "builtin.timer/focus") << c.scene;
        EXPECT_EQ(scene.kind, Scenario::Kind::compact) << c.scene;
        ASSERT_EQ(scene.layout->left.size(), 1u) << c.scene;
        EXPECT_EQ(scene.layout->left[0].style, ChipStyle::Icon) << c.scene;
        EXPECT_EQ(scene.layout->right[0].key, "builtin.timer") << c.scene;
    }
    const Scenario& panel = named(scenes, "L98-pip-panel");
    EXPECT_EQ(panel.kind, Scenario::Kind::expanded);
    EXPECT_EQ(ids(panel),
              (std::vector<std::string>{"builtin.pip/pip", "builtin.timer/focus", "dev.nimbril.calendar/next"}));
    EXPECT_TRUE(panel.layout->right.empty());
    ASSERT_EQ(panel.layout->panel.size(), 3u);
    EXPECT_EQ(panel.layout->panel[1].key, "dev.nimbril.calendar");
}

}  // namespace layout_scenarios_test
}  // namespace nimbril
