#include <gtest/gtest.h>

#include <unicode/locid.h>

#include "app/render/layouts/progress/progress_texts.h"

namespace nimbril {
namespace progress_texts_test {

using namespace ProgressTexts;

constexpr double kNow = 1781000000;

Vesk progressCard(ProgressContent content, VeskState state = VeskState::Running,
                  std::optional<std::string> subtitle = std::nullopt) {
    Vesk vesk;
    vesk.payload.id = "cli/build";
    vesk.payload.title = "Build";
    vesk.payload.subtitle = std::move(subtitle);
    vesk.payload.state = state;
    vesk.payload.content = std::move(content);
    vesk.receivedAt = kNow - 10;
    return vesk;
}

std::vector<Stage> stages(int count) {
    std::vector<Stage> out;
    for (int i = 0; i < count; ++i) out.push_back({.name = "s" + std::to_string(i)});
    return out;
}

// The current locale is pinned, so the grouping of counts is known.
class ProgressTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }
};

TEST_F(ProgressTextsTest, TheDescriptionFollowsTheFirstRuleThatApplies) {
    struct Case {
        const char* name;
        ProgressContent content;
        VeskState state;
        std::optional<std::string> subtitle;
        std::optional<std::string> description;
    };
    const Case cases[] = {
        {"counted without a fraction: the count alone",
         {.step = "Linking", .stepIndex = 3, .stepCount = 7},
         VeskState::Running,
         "sub",
         "3 of 7"},
        {"with a fraction: the step label",
         {.fraction = 0.5, .stepIndex = 3, .stepCount = 7},
         VeskState::Running,
         std::nullopt,
         "Step 3 of 7"},
        {"the step text with its count",
         {.fraction = 0.5, .step = "Linking", .stepIndex = 3, .stepCount = 7},
         VeskState::Running,
         std::nullopt,
         "Linking \u00b7 3 of 7"},
        {"an index without a count: the step alone",
         {.step = "Linking", .stepIndex = 3},
         VeskState::Running,
         "sub",
         "Linking"},
        {"no step: the subtitle", {.stepIndex = 3}, VeskState::Running, "sub", "sub"},
        {"a pipeline takes the subtitle",
         {.stepIndex = 3, .stepCount = 7, .stages = stages(3)},
         VeskState::Running,
         "sub",
         "sub"},
        {"a finished card takes the subtitle", {.stepIndex = 3, .stepCount = 7}, VeskState::Success, "done", "done"},
        {"seven stages, no subtitle: the step label",
         {.stepIndex = 3, .stepCount = 7, .stages = stages(7)},
         VeskState::Running,
         std::nullopt,
         "Step 3 of 7"},
        {"counts in the locale's grouping",
         {.fraction = 0.1, .stepIndex = 1200, .stepCount = 4000},
         VeskState::Running,
         std::nullopt,
         "Step 1,200 of 4,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(description(progressCard(c.content, c.state, c.subtitle), c.content), c.description) << c.name;
}

TEST_F(ProgressTextsTest, TheGlancesShowThePercentElseTheStepCount) {
    struct Case {
        const char* name;
        ProgressContent content;
        std::optional<std::string> trailing;
        std::optional<double> fraction;
    };
    const Case cases[] = {
        {"a fraction", {.fraction = 0.42}, "42%", 0.42},
        {"steps without a fraction", {.stepIndex = 3, .stepCount = 7}, "3/7", std::nullopt},
        {"plain digits, no grouping", {.stepIndex = 1200, .stepCount = 4000}, "1200/4000", std::nullopt},
        {"neither", {}, std::nullopt, std::nullopt},
        {"a fraction past the end is drawn full", {.fraction = 1.7}, "100%", 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trailingValue(c.content), c.trailing) << c.name;
        EXPECT_EQ(drawnFraction(c.content), c.fraction) << c.name;
    }
}

TEST_F(ProgressTextsTest, StripsDrawSixStagesAndCountTheRest) {
    struct Case {
        int stages;
        bool pipeline;
        int hidden;
    };
    const Case cases[] = {{1, false, 0}, {2, true, 0}, {6, true, 0}, {8, true, 2}};
    for (const Case& c : cases) {
        const ProgressContent content{.stages = stages(c.stages)};
        EXPECT_EQ(content.pipeline().has_value(), c.pipeline) << c.stages;
        if (content.pipeline()) {
            EXPECT_LE(content.pipeline()->size(), 6u);
        }
        EXPECT_EQ(hiddenStages(content), c.hidden) << c.stages;
    }
}

TEST_F(ProgressTextsTest, LiveTimesReadAnyMomentNowAndNeverBelowZero) {
    EXPECT_EQ(remaining(kNow + 300, kNow), "about 5m left");
    EXPECT_EQ(remaining(kNow, kNow), "any moment now");
    EXPECT_EQ(remaining(kNow - 60, kNow), "any moment now");
    EXPECT_EQ(elapsed(kNow - 250, kNow), "4m 10s");
    EXPECT_EQ(elapsed(kNow + 100, kNow), "0s");
}

TEST_F(ProgressTextsTest, TheSpokenLabelSaysWhatTheStateAllows) {
    struct Case {
        const char* name;
        ProgressContent content;
        VeskState state;
        std::string label;
    };
    const Case cases[] = {
        {"running with an estimate",
         {.fraction = 0.42, .step = "Linking", .eta = kNow + 120},
         VeskState::Running,
         "Build, 42%, Linking, about 2m left, running"},
        {"a passed estimate",
         {.step = "Linking", .eta = kNow - 5},
         VeskState::Running,
         "Build, Linking, any moment now, running"},
        {"stalled: no time left",
         {.step = "Linking", .eta = kNow + 120},
         VeskState::Stalled,
         "Build, Linking, stalled"},
        {"dimmed: when it was updated",
         {.step = "Linking", .eta = kNow + 120},
         VeskState::Offline,
         "Build, updated just now, offline"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spokenLabel(progressCard(c.content, c.state), c.content, kNow), c.label) << c.name;
}

}  // namespace progress_texts_test
}  // namespace nimbril
