#include <gtest/gtest.h>

#include <algorithm>

#include "app/gallery/scenario_builders.h"
#include "app/model/session_content.h"

namespace nimbril {
namespace session_scenarios_test {

constexpr double kNow = 1781000000;

const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == name; });
    if (found == scenes.end()) throw std::runtime_error("no scenario " + name);
    return *found;
}

TEST(SessionScenarios, TwelveScenesInOrder) {
    const std::vector<std::string> expected = {
        "60-compact-session-idle",      "61-compact-session-multiday",
        "62-row-session-long-title",    "63-row-session-missing-fields",
        "63b-row-session-stale",        "63c-row-session-attention-long-question",
        "64-row-session-hover-actions", "65-hero-session-ended-success",
        "66-hero-session-multiday",     "67-hero-session-attention-long-question",
        "68-hero-session-stale",        "69-hero-session-minimal"};
    std::vector<std::string> names;
    for (const Scenario& scene : ScenarioBuilders::session(kNow)) {
        names.push_back(scene.name);
        EXPECT_EQ(scene.kind,
                  scene.name.find("compact") != std::string::npos ? Scenario::Kind::compact : Scenario::Kind::expanded);
    }
    EXPECT_EQ(names, expected);
}

TEST(SessionScenarios, FirstCardFacts) {
    struct Case {
        std::string scene;
        std::size_t cards;
        VeskState state;
        double startedAgo;
        std::optional<double> endedAgo;
        bool namesAgent;
        bool loud;
        bool stale;
        double receivedAgo;
    };
    const Case cases[] = {
        {"60-compact-session-idle", 1, VeskState::Idle, 720, std::nullopt, true, false, false, 0},
        {"61-compact-session-multiday", 1, VeskState::Running, 273600, std::nullopt, true, false, false, 0},
        {"62-row-session-long-title", 2, VeskState::Running, 2460, std::nullopt, true, false, false, 0},
        {"63-row-session-missing-fields", 2, VeskState::Idle, 90, std::nullopt, false, false, false, 0},
        {"63b-row-session-stale", 2, VeskState::Running, 1320, std::nullopt, true, false, true, 1320},
        {"63c-row-session-attention-long-question", 2, VeskState::Attention, 1320, std::nullopt, true, true, false, 0},
        {"65-hero-session-ended-success", 1, VeskState::Success, 2880, 30, true, false, false, 0},
        {"66-hero-session-multiday", 1, VeskState::Running, 190800, std::nullopt, true, false, false, 0},
        {"67-hero-session-attention-long-question", 1, VeskState::Attention, 1320, std::nullopt, true, true, false, 0},
        {"68-hero-session-stale", 1, VeskState::Running, 1320, std::nullopt, true, false, true, 1320},
        {"69-hero-session-minimal", 1, VeskState::Idle, 40, std::nullopt, false, false, false, 0},
    };
    const std::vector<Scenario> scenes = ScenarioBuilders::session(kNow);
    for (const Case& c : cases) {
        const Scenario& scene = named(scenes, c.scene);
        ASSERT_EQ(scene.vesks.size(), c.cards) << c.scene;
        const Vesk& card = scene.vesks.front();
        const SessionContent* session = card.payload.content.as<SessionContent>();
        ASSERT_TRUE(session) << c.scene;
        EXPECT_EQ(card.payload.state, c.state) << c.scene;
        EXPECT_EQ(session->startedAt, kNow - c.startedAgo) << c.scene;
        EXPECT_EQ(session->endedAt, c.endedAgo ? std::optional<double>(kNow - *c.endedAgo) : std::nullopt) << c.scene;
        EXPECT_EQ(session->agent.has_value(), c.namesAgent) << c.scene;
        EXPECT_EQ(card.loudUntil.has_value(), c.loud) << c.scene;
        EXPECT_EQ(card.isStale, c.stale) << c.scene;
        EXPECT_EQ(card.receivedAt, kNow - c.receivedAgo) << c.scene;
        EXPECT_EQ(card.stateChangedAt, kNow) << c.scene;
        if (c.cards == 2) {
            EXPECT_EQ(scene.vesks[1].id(), "dev.nimbril.claude-code/second-row") << c.scene;
        }
    }
}

TEST(SessionScenarios, LongTextsHoverAndButtons) {
    const std::vector<Scenario> scenes = ScenarioBuilders::session(kNow);
    const auto length = [](const std::string& text) {
        return std::count_if(text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; });
    };
    EXPECT_EQ(length(*named(scenes, "63c-row-session-attention-long-question").vesks[0].payload.subtitle), 94);
    EXPECT_EQ(length(*named(scenes, "67-hero-session-attention-long-question").vesks[0].payload.subtitle), 233);
    const VeskPayload& longPath = named(scenes, "62-row-session-long-title").vesks[0].payload;
    EXPECT_EQ(longPath.title.size(), 53u);
    EXPECT_EQ(length(*longPath.subtitle), 76);
    EXPECT_EQ(longPath.id.size(), 77u);

    const Scenario& hover = named(scenes, "64-row-session-hover-actions");
    EXPECT_EQ(hover.hoveredVeskID, "dev.nimbril.claude-code/notch-hover");
    std::vector<std::string> buttons;
    for (const VeskAction& action : hover.vesks[0].payload.actions) buttons.push_back(action.id);
    EXPECT_EQ(buttons, (std::vector<std::string>{"focus", "stop"}));
    for (const Scenario& scene : scenes)
        if (&scene != &hover) {
            EXPECT_FALSE(scene.hoveredVeskID) << scene.name;
        }

    const VeskPayload& hero = named(scenes, "67-hero-session-attention-long-question").vesks[0].payload;
    ASSERT_EQ(hero.actions.size(), 2u);
    EXPECT_EQ(hero.actions[0].placeholder, "Reply to Claude…");
    EXPECT_EQ(hero.actions[1].role, VeskAction::Role::Destructive);
}

}  // namespace session_scenarios_test
}  // namespace nimbril
