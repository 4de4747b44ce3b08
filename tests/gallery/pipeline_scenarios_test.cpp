#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/gallery/scenario_builders.h"
#include "app/model/progress_content.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/manual_scheduler.h"

namespace nimbril {
namespace pipeline_scenarios_test {

constexpr double kNow = 1781000000;
const std::string kHost = "dev.nimbril.github/";

const Vesk& card(const std::vector<Scenario>& scenes, const std::string& key) {
    for (const Scenario& scene : scenes)
        for (const Vesk& vesk : scene.vesks)
            if (vesk.id() == kHost + key) return vesk;
    throw std::runtime_error("no card " + key);
}

const ProgressContent& progressOf(const Vesk& vesk) { return *vesk.payload.content.as<ProgressContent>(); }

TEST(PipelineScenarios, TwelveScenesThenTheElevenStressScenes) {
    const std::vector<std::string> expected = {"P1-pipeline-ear",
                                               "P2-pipeline-rows",
                                               "P2-pipeline-rows-hover",
                                               "P4-pipeline-tiles",
                                               "P3-pipeline-open-deploying",
                                               "P3-pipeline-open-waiting",
                                               "P3-pipeline-open-countdown",
                                               "P3-pipeline-open-failed",
                                               "P3-pipeline-open-cancelled",
                                               "P3-pipeline-open-stuck",
                                               "P3-pipeline-open-live",
                                               "P5-pipeline-peek",
                                               "P9-stress-crowded-panel",
                                               "P9-stress-busy-ears",
                                               "P9-stress-tiles",
                                               "P9-stress-open-long-names",
                                               "P9-stress-open-eight",
                                               "P9-stress-open-single",
                                               "P9-stress-open-emoji",
                                               "P9-stress-open-all-failed",
                                               "P9-stress-open-all-skipped",
                                               "P9-stress-open-all-waiting",
                                               "P9-stress-open-stale"};
    std::vector<std::string> names;
    for (const Scenario& scene : ScenarioBuilders::pipeline(kNow)) {
        names.push_back(scene.name);
        EXPECT_EQ(scene.layout.has_value(), scene.name != "P5-pipeline-peek") << scene.name;
        const bool opens = scene.name.find("-open-") != std::string::npos;
        EXPECT_EQ(static_cast<bool>(scene.configureModel), opens) << scene.name;
        EXPECT_EQ(scene.hoveredVeskID.has_value(), scene.name == "P2-pipeline-rows-hover") << scene.name;
    }
    EXPECT_EQ(names, expected);
}

TEST(PipelineScenarios, FractionLoudnessAndStalenessFollowTheStages) {
    struct Case {
        std::string key;
        double fraction;
        bool loud;
        bool stale;
        std::size_t stages;
    };
    const Case cases[] = {
        {"repo.acme.web", 0.5, false, false, 4},
        {"repo.acme.api", 2.0 / 3, true, false, 3},
        {"repo.acme.shop", 2.0 / 3, false, false, 3},
        {"ship.acme.web.b2c", 0.5, true, false, 4},
        {"ship.acme.web.d4e", 0, false, false, 3},
        {"repo.acme.billing", 1.0 / 3, true, false, 3},
        {"ship.acme.web.c3d", 1, true, false, 4},
        {"s.long", 4.0 / 6, false, false, 6},
        {"s.eight", 0.5, false, false, 8},
        {"s.single", 0, false, false, 1},
        {"s.emoji", 1.0 / 3, false, false, 3},
        {"s.failed", 0, true, false, 4},
        {"s.skipped", 0, false, false, 3},
        {"s.waiting", 0.25, true, false, 4},
        {"s.stale", 1.0 / 3, false, true, 3},
    };
    const std::vector<Scenario> scenes = ScenarioBuilders::pipeline(kNow);
    for (const Case& c : cases) {
        const Vesk& vesk = card(scenes, c.key);
        const ProgressContent& progress = progressOf(vesk);
        EXPECT_DOUBLE_EQ(*progress.fraction, c.fraction) << c.key;
        EXPECT_EQ(vesk.loudUntil.has_value(), c.loud) << c.key;
        EXPECT_EQ(vesk.isStale, c.stale) << c.key;
        EXPECT_EQ(progress.stages->size(), c.stages) << c.key;
        EXPECT_EQ(progress.startedAt, kNow - 360) << c.key;
        EXPECT_EQ(vesk.payload.staleAfter, kNow + 600) << c.key;
    }
    EXPECT_EQ(progressOf(card(scenes, "repo.acme.web")).eta, kNow + 180);
    EXPECT_EQ(progressOf(card(scenes, "repo.acme.shop")).eta, kNow + 240);
}

TEST(PipelineScenarios, EightStagesDrawSixAndOneStageDrawsNone) {
    const std::vector<Scenario> scenes = ScenarioBuilders::pipeline(kNow);
    const auto drawn = progressOf(card(scenes, "s.eight")).pipeline();
    ASSERT_TRUE(drawn);
    std::vector<std::string> names;
    for (const Stage& stage : *drawn) names.push_back(stage.name);
    EXPECT_EQ(names, (std::vector<std::string>{"env-0", "env-1", "env-2", "env-3", "env-4", "env-5"}));
    EXPECT_FALSE(progressOf(card(scenes, "s.single")).pipeline());
    EXPECT_EQ(progressOf(card(scenes, "s.long")).pipeline()->size(), 6u);
}

TEST(PipelineScenarios, LayoutsAndOpenSteps) {
    const std::vector<Scenario> scenes = ScenarioBuilders::pipeline(kNow);
    const Scenario& ear = scenes[0];
    ASSERT_EQ(ear.layout->right.size(), 1u);
    EXPECT_EQ(ear.layout->right[0].key, kHost + "repo.acme.web");
    EXPECT_EQ(ear.layout->tools.size(), 6u);
    std::vector<std::string> rows;
    for (const PanelItem& item : scenes[1].layout->panel) rows.push_back(item.key);
    EXPECT_EQ(rows,
              (std::vector<std::string>{kHost + "repo.acme.api", kHost + "ship.acme.web.b2c", kHost + "repo.acme.web",
                                        kHost + "repo.acme.shop", kHost + "ship.acme.web.d4e",
                                        kHost + "repo.acme.billing", kHost + "ship.acme.web.c3d"}));
    const Scenario& ears = scenes[13];
    EXPECT_EQ(ears.layout->left.size(), 2u);
    EXPECT_EQ(ears.layout->right.size(), 3u);
    EXPECT_TRUE(ears.layout->panel.empty());
    EXPECT_EQ(scenes[12].vesks.size(), 9u);

    for (const Scenario& scene : scenes) {
        if (!scene.configureModel) continue;
        ManualClock clock(kNow);
        ManualScheduler scheduler(clock);
        NotchViewModel model(Scenario::builtInDisplay(), scheduler);
        scene.configureModel(model);
        EXPECT_EQ(model.panel().openVeskID, scene.vesks.front().id()) << scene.name;
    }
}

TEST(PipelineScenarios, OnlyTheWaitingButtonsConfirmAndOnlyTwoStagesLink) {
    std::set<std::string> linkedStages;
    std::set<std::string> confirming;
    for (const Scenario& scene : ScenarioBuilders::pipeline(kNow))
        for (const Vesk& vesk : scene.vesks) {
            for (const Stage& stage : *progressOf(vesk).stages)
                if (stage.url) linkedStages.insert(vesk.id() + " " + stage.name);
            for (const VeskAction& action : vesk.payload.actions)
                if (action.confirm.value_or(false)) confirming.insert(vesk.id() + " " + action.id);
        }
    EXPECT_EQ(linkedStages,
              (std::set<std::string>{kHost + "repo.acme.web develop", kHost + "ship.acme.web.c3d production"}));
    EXPECT_EQ(confirming, (std::set<std::string>{kHost + "repo.acme.api approve", kHost + "repo.acme.api reject"}));
}

}  // namespace pipeline_scenarios_test
}  // namespace nimbril
