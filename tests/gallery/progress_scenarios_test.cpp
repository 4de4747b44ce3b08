#include <gtest/gtest.h>

#include <algorithm>

#include "app/gallery/scenario_builders.h"
#include "app/model/progress_content.h"

namespace nimbril {
namespace progress_scenarios_test {

constexpr double kNow = 1781000000;

const std::vector<std::string> kNames = {"60-compact-progress-running",
                                         "60-compact-progress-attention",
                                         "60-compact-progress-stalled",
                                         "60-compact-progress-failure",
                                         "60-compact-progress-success",
                                         "61-compact-progress-stale",
                                         "62-compact-progress-indeterminate-step",
                                         "63-compact-progress-indeterminate-bare",
                                         "64-hero-progress-running",
                                         "64-hero-progress-attention",
                                         "64-hero-progress-stalled",
                                         "64-hero-progress-success",
                                         "64-hero-progress-failure",
                                         "65-hero-progress-stale",
                                         "66-hero-progress-offline",
                                         "76-hero-progress-stalled-with-eta",
                                         "67-hero-progress-long-strings",
                                         "68-hero-progress-big-numbers",
                                         "69-hero-progress-minimal",
                                         "70-row-progress-minimal",
                                         "71-hero-progress-actions",
                                         "72-hero-progress-actions-command",
                                         "73-list-progress-option-details",
                                         "74-list-progress-mixed-states"};

const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == name; });
    if (found == scenes.end()) throw std::runtime_error("no scenario " + name);
    return *found;
}

TEST(ProgressScenarios, TwentyFourScenesInOrderCompactThenOpen) {
    const std::vector<Scenario> scenes = ScenarioBuilders::progress(kNow);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        names.push_back(scenes[i].name);
        EXPECT_EQ(scenes[i].kind, i < 8 ? Scenario::Kind::compact : Scenario::Kind::expanded) << scenes[i].name;
    }
    EXPECT_EQ(names, kNames);
}

// One row per card fact: the first card's state, whether it is loud or stale, and when it was made.
TEST(ProgressScenarios, FirstCardsStateLoudnessStalenessAndAge) {
    struct Case {
        std::string scene;
        VeskState state;
        bool loud;
        bool stale;
        double madeAgo;
    };
    const Case cases[] = {
        {"60-compact-progress-running", VeskState::Running, false, false, 0},
        {"60-compact-progress-attention", VeskState::Attention, true, false, 0},
        {"60-compact-progress-failure", VeskState::Failure, true, false, 0},
        {"60-compact-progress-success", VeskState::Success, false, false, 0},
        {"61-compact-progress-stale", VeskState::Running, false, true, 900},
        {"63-compact-progress-indeterminate-bare", VeskState::Idle, false, false, 0},
        {"64-hero-progress-success", VeskState::Success, true, false, 0},
        {"64-hero-progress-running", VeskState::Running, false, false, 0},
        {"65-hero-progress-stale", VeskState::Running, false, true, 900},
        {"66-hero-progress-offline", VeskState::Offline, false, false, 1800},
        {"76-hero-progress-stalled-with-eta", VeskState::Stalled, true, false, 0},
        {"67-hero-progress-long-strings", VeskState::Failure, false, false, 0},
    };
    const std::vector<Scenario> scenes = ScenarioBuilders::progress(kNow);
    for (const Case& c : cases) {
        const Vesk& card = named(scenes, c.scene).vesks.front();
        EXPECT_EQ(card.payload.state, c.state) << c.scene;
        EXPECT_EQ(card.loudUntil.has_value(), c.loud) << c.scene;
        if (card.loudUntil) {
            EXPECT_EQ(*card.loudUntil, kNow + 4) << c.scene;
        }
        EXPECT_EQ(card.isStale, c.stale) << c.scene;
        EXPECT_EQ(card.payload.emittedAt, kNow - c.madeAgo) << c.scene;
        EXPECT_EQ(card.receivedAt, kNow) << c.scene;
    }
}

TEST(ProgressScenarios, TheMixedListsCardsIdsAndStates) {
    const std::vector<Scenario> scenes = ScenarioBuilders::progress(kNow);
    const Scenario& mixed = named(scenes, "74-list-progress-mixed-states");
    std::vector<std::string> ids;
    std::vector<VeskState> states;
    std::vector<bool> loud;
    for (const Vesk& vesk : mixed.vesks) {
        ids.push_back(vesk.id());
        states.push_back(vesk.payload.state);
        loud.push_back(vesk.loudUntil.has_value());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{
                       "dev.nimbril.vercel/deploy-web-attention", "dev.nimbril.render/scene-14-0.44",
                       "dev.nimbril.render/scene-14-indeterminate", "dev.nimbril.backup/nightly",
                       "dev.nimbril.vercel/deploy-web-success", "dev.nimbril.vercel/deploy-web-failure"}));
    EXPECT_EQ(states, (std::vector<VeskState>{VeskState::Attention, VeskState::Running, VeskState::Running,
                                              VeskState::Idle, VeskState::Success, VeskState::Failure}));
    EXPECT_EQ(loud, (std::vector<bool>{true, false, false, false, false, false}));
}

TEST(ProgressScenarios, MakersProgressFields) {
    struct Case {
        std::string scene;
        std::optional<double> fraction;
        std::optional<std::string> step;
        std::optional<int64_t> index;
        std::optional<int64_t> count;
        std::optional<double> startedAgo;
        std::optional<double> etaAhead;
    };
    const Case cases[] = {
        {"62-compact-progress-indeterminate-step", std::nullopt, "Preparing", 2, 3, 140, std::nullopt},
        {"63-compact-progress-indeterminate-bare", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
        {"76-hero-progress-stalled-with-eta", 0.71, "Compositing", 4, 6, 540, 90},
        {"67-hero-progress-long-strings", 0.545, "Compositing overlapping layers with denoise", 218, 400, 11420,
         std::nullopt},
        {"68-hero-progress-big-numbers", 0.9994, "Frame 41,982", 41982, 42000, 176400, 97200},
        {"69-hero-progress-minimal", 0.2, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"71-hero-progress-actions", 0.18, "Rendering", 1, 3, 40, 600},
    };
    const std::vector<Scenario> scenes = ScenarioBuilders::progress(kNow);
    for (const Case& c : cases) {
        const ProgressContent* p = named(scenes, c.scene).vesks.front().payload.content.as<ProgressContent>();
        ASSERT_TRUE(p) << c.scene;
        EXPECT_EQ(p->fraction, c.fraction) << c.scene;
        EXPECT_EQ(p->step, c.step) << c.scene;
        EXPECT_EQ(p->stepIndex, c.index) << c.scene;
        EXPECT_EQ(p->stepCount, c.count) << c.scene;
        EXPECT_EQ(p->startedAt, c.startedAgo ? std::optional<double>(kNow - *c.startedAgo) : std::nullopt) << c.scene;
        EXPECT_EQ(p->eta, c.etaAhead ? std::optional<double>(kNow + *c.etaAhead) : std::nullopt) << c.scene;
    }
}

TEST(ProgressScenarios, KeysAndTexts) {
    const std::vector<Scenario> scenes = ScenarioBuilders::progress(kNow);
    for (const Scenario& scene : scenes) {
        EXPECT_EQ(scene.commandHeld, scene.name == "72-hero-progress-actions-command") << scene.name;
        EXPECT_EQ(scene.optionHeld, scene.name == "73-list-progress-option-details") << scene.name;
    }
    const VeskPayload& failure = named(scenes, "67-hero-progress-long-strings").vesks[0].payload;
    EXPECT_EQ(failure.subtitle, "Ran out of scratch disk space on /mnt/render/scratch0 after node 218 of 400");
    EXPECT_EQ(failure.title.size(), 33u);
    const VeskPayload& actions = named(scenes, "71-hero-progress-actions").vesks[0].payload;
    ASSERT_EQ(actions.actions.size(), 2u);
    EXPECT_EQ(actions.actions[0].id, "background");
    EXPECT_EQ(actions.actions[1].role, VeskAction::Role::Destructive);
    EXPECT_EQ(named(scenes, "73-list-progress-option-details").vesks[1].id(), "dev.nimbril.render/scene-14-0.31");
}

TEST(ProgressScenarios, OneMomentGivesTheSameScenes) {
    const auto a = ScenarioBuilders::progress(kNow);
    const auto b = ScenarioBuilders::progress(kNow);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].vesks, b[i].vesks) << a[i].name;
}

}  // namespace progress_scenarios_test
}  // namespace nimbril
