#include <gtest/gtest.h>

#include <algorithm>

#include "app/gallery/scenario_builders.h"
#include "app/model/score_content.h"

namespace nimbril {
namespace score_scenarios_test {

constexpr double kNow = 1781000000;

const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == name; });
    if (found == scenes.end()) throw std::runtime_error("no scenario " + name);
    return *found;
}

const ScoreContent& scoreOf(const Vesk& vesk) { return *vesk.payload.content.as<ScoreContent>(); }

TEST(ScoreScenarios, NineteenScenesInOrder) {
    const std::vector<std::string> expected = {"60-compact-score-derby",
                                               "61-compact-score-no-clock",
                                               "62-compact-score-cricket",
                                               "63-compact-score-stale",
                                               "70-list-scores",
                                               "71-row-score-states",
                                               "80-hero-score-attention",
                                               "81-hero-score-stalled",
                                               "82-hero-score-success",
                                               "83-hero-score-failure",
                                               "84-hero-score-stale",
                                               "85-hero-score-offline",
                                               "86-hero-score-f1",
                                               "87-hero-score-comparison",
                                               "88-hero-score-actions",
                                               "89-hero-score-actions-command",
                                               "90-hero-score-derby-long-names",
                                               "91-hero-score-cricket",
                                               "92-hero-score-malformed"};
    std::vector<std::string> names;
    for (const Scenario& scene : ScenarioBuilders::score(kNow)) {
        names.push_back(scene.name);
        EXPECT_EQ(scene.commandHeld, scene.name == "89-hero-score-actions-command");
        EXPECT_FALSE(scene.layout);
    }
    EXPECT_EQ(names, expected);
}

TEST(ScoreScenarios, FirstCardFacts) {
    struct Case {
        std::string scene;
        VeskState state;
        bool loud;
        bool stale;
        double emittedAgo;
        std::vector<std::string> scores;
        std::optional<bool> firstActive;
    };
    const Case cases[] = {
        {"61-compact-score-no-clock", VeskState::Idle, false, false, 0, {"0", "0"}, std::nullopt},
        {"63-compact-score-stale", VeskState::Running, false, true, 2400, {"2", "1"}, true},
        {"80-hero-score-attention", VeskState::Attention, true, false, 0, {"2", "1"}, true},
        {"81-hero-score-stalled", VeskState::Stalled, false, false, 0, {"2", "1"}, false},
        {"82-hero-score-success", VeskState::Success, true, false, 0, {"2", "1"}, false},
        {"83-hero-score-failure", VeskState::Failure, true, false, 0, {"2", "1"}, false},
        {"85-hero-score-offline", VeskState::Offline, false, false, 3600, {"2", "1"}, false},
        {"86-hero-score-f1", VeskState::Running, false, false, 0, {"P1", "P2"}, true},
        {"87-hero-score-comparison", VeskState::Running, false, false, 0, {"4.8", "4.3"}, std::nullopt},
        {"91-hero-score-cricket", VeskState::Running, false, false, 0, {"245/6", "198"}, true},
        {"92-hero-score-malformed", VeskState::Running, false, false, 0, {"2"}, std::nullopt},
    };
    const std::vector<Scenario> scenes = ScenarioBuilders::score(kNow);
    for (const Case& c : cases) {
        const Vesk& card = named(scenes, c.scene).vesks.front();
        EXPECT_EQ(card.payload.state, c.state) << c.scene;
        EXPECT_EQ(card.loudUntil.has_value(), c.loud) << c.scene;
        EXPECT_EQ(card.isStale, c.stale) << c.scene;
        EXPECT_EQ(card.payload.emittedAt, kNow - c.emittedAgo) << c.scene;
        EXPECT_EQ(card.receivedAt, kNow) << c.scene;
        std::vector<std::string> scores;
        for (const ScoreSide& side : scoreOf(card).sides) scores.push_back(side.score);
        EXPECT_EQ(scores, c.scores) << c.scene;
        EXPECT_EQ(scoreOf(card).sides[0].active, c.firstActive) << c.scene;
        if (scoreOf(card).sides.size() > 1) {
            EXPECT_FALSE(scoreOf(card).sides[1].active) << c.scene;
        }
    }
    const ScoreContent& malformed = scoreOf(named(scenes, "92-hero-score-malformed").vesks[0]);
    EXPECT_FALSE(malformed.period || malformed.clock || malformed.event);
}

TEST(ScoreScenarios, StateRowsCarryTheirStateInTheirIds) {
    const std::vector<Scenario> scenes = ScenarioBuilders::score(kNow);
    std::vector<std::string> ids;
    std::vector<bool> loud;
    for (const Vesk& vesk : named(scenes, "71-row-score-states").vesks) {
        ids.push_back(vesk.id());
        loud.push_back(vesk.loudUntil.has_value());
    }
    const std::string base = "dev.nimbril.football/ars-che-";
    EXPECT_EQ(ids,
              (std::vector<std::string>{base + "attention", base + "stalled", base + "success", base + "failure"}));
    EXPECT_EQ(loud, (std::vector<bool>{true, false, false, true}));
    const VeskPayload& actions = named(scenes, "88-hero-score-actions").vesks[0].payload;
    EXPECT_EQ(actions.id, "dev.nimbril.football/ars-che-alert");
    ASSERT_EQ(actions.actions.size(), 2u);
    EXPECT_EQ(actions.actions[1].role, VeskAction::Role::Destructive);
}

}  // namespace score_scenarios_test
}  // namespace nimbril
