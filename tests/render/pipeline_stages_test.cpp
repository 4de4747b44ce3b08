#include "app/render/components/pipeline_stages.h"

#include <gtest/gtest.h>

#include "app/design/notch_palette.h"
#include "app/design/tone.h"
#include "app/render/components/stage_glyph.h"

namespace nimbril {
namespace pipeline_stages_test {

using namespace PipelineStages;

Stage stage(std::string name, VeskState state = VeskState::Idle, std::optional<std::string> detail = std::nullopt) {
    Stage s;
    s.name = std::move(name);
    s.state = state;
    s.detail = std::move(detail);
    return s;
}

std::vector<Stage> shortStages(std::size_t count) {
    std::vector<Stage> stages;
    for (std::size_t i = 0; i < count; ++i) stages.push_back(stage("Stage " + std::to_string(i)));
    return stages;
}

TEST(PipelineStagesTest, StepperStandsAcrossOnlyWhenFewShortAndComplete) {
    const std::string name14 = "Integration te";   // 14 characters
    const std::string name15 = "Integration tes";  // 15
    const std::string detail18 = "eighteen chars ok!";
    const std::string detail19 = "nineteen chars now!";
    // "é" as e and a combining accent is one character.
    const std::string accented14 = "Deploy staging\xCC\x81";
    struct Case {
        const char* name;
        std::vector<Stage> stages;
        std::int64_t hidden;
        StepperForm form;
    };
    const Case cases[] = {
        {"four short stages", shortStages(4), 0, StepperForm::Across},
        {"a fifth stage", shortStages(5), 0, StepperForm::Down},
        {"one hidden", shortStages(2), 1, StepperForm::Down},
        {"a negative hidden count hides nothing", shortStages(2), -1, StepperForm::Across},
        {"a name of 14 characters", {stage(name14), stage("Ship")}, 0, StepperForm::Across},
        {"a name of 15 characters", {stage(name14), stage(name15)}, 0, StepperForm::Down},
        {"characters, not bytes", {stage(accented14)}, 0, StepperForm::Across},
        {"a detail of 18 characters", {stage("Build", VeskState::Running, detail18)}, 0, StepperForm::Across},
        {"a detail of 19 characters", {stage("Build", VeskState::Running, detail19)}, 0, StepperForm::Down},
        {"no stages", {}, 0, StepperForm::Across},
        {"no stages and some hidden", {}, 3, StepperForm::Down},
    };
    for (const Case& c : cases) EXPECT_EQ(stepperForm(c.stages, c.hidden), c.form) << c.name;
}

TEST(PipelineStagesTest, OnlyASucceededStageLightsTheLinkAfterIt) {
    const std::vector<Stage> stages{stage("Build", VeskState::Success), stage("Test", VeskState::Failure),
                                    stage("Ship", VeskState::Running)};
    EXPECT_TRUE(linkLit(stages, 0));
    EXPECT_FALSE(linkLit(stages, 1));
    EXPECT_FALSE(linkLit(stages, 2));
    EXPECT_FALSE(linkLit(stages, 3));
    EXPECT_FALSE(linkLit({}, 0));
    for (const VeskState state : kAllVeskStates) {
        EXPECT_EQ(linkLit({stage("A", state), stage("B")}, 0), state == VeskState::Success) << rawValue(state);
    }
}

TEST(PipelineStagesTest, SpokenSummary) {
    struct Case {
        const char* name;
        std::vector<Stage> stages;
        std::int64_t hidden;
        std::string spoken;
    };
    const Case cases[] = {
        {"states by their phrases",
         {stage("Build", VeskState::Success), stage("Test", VeskState::Failure), stage("Lint", VeskState::Attention),
          stage("Cache", VeskState::Stale)},
         0,
         "Build finished, Test failed, Lint needs attention, Cache out of date"},
        {"a detail takes the state's place, lowered; the name keeps its case",
         {stage("Deploy EU", VeskState::Running, "WAITING FOR ÉQUIPE")},
         0,
         "Deploy EU waiting for équipe"},
        {"two shown and three hidden",
         {stage("Build", VeskState::Success), stage("Test", VeskState::Running)},
         3,
         "Build finished, Test running, and 3 more"},
        {"only hidden stages", {}, 2, "and 2 more"},
        {"nothing", {}, 0, ""},
        {"the quiet states",
         {stage("A", VeskState::Idle), stage("B", VeskState::Stalled), stage("C", VeskState::Offline),
          stage("D", VeskState::Empty)},
         0,
         "A idle, B stalled, C offline, D empty"},
    };
    for (const Case& c : cases) EXPECT_EQ(description(c.stages, c.hidden), c.spoken) << c.name;
}

TEST(PipelineStagesTest, HiddenCounts) {
    EXPECT_EQ(hiddenCount(3), "+3");
    EXPECT_EQ(hiddenCountMore(3), "+3 more");
    EXPECT_EQ(hiddenCount(0), "");
    EXPECT_EQ(hiddenCountMore(-2), "");
    EXPECT_EQ(hiddenCount(INT64_MAX), "+9223372036854775807");
}

TEST(PipelineStagesTest, TextColours) {
    const Rgba warning = color(Tone::Warning);
    const Rgba critical = color(Tone::Critical);
    struct Case {
        VeskState state;
        Rgba name;
        Rgba detail;
    };
    const Case cases[] = {
        {VeskState::Running, NotchPalette::primary, NotchPalette::secondary},
        {VeskState::Stalled, NotchPalette::primary, NotchPalette::secondary},
        {VeskState::Attention, NotchPalette::primary, warning},
        // A failed stage is current: its name stays bright.
        {VeskState::Failure, NotchPalette::primary, critical},
        {VeskState::Idle, NotchPalette::secondary, NotchPalette::tertiary},
        {VeskState::Success, NotchPalette::secondary, NotchPalette::tertiary},
        {VeskState::Stale, NotchPalette::secondary, NotchPalette::tertiary},
        {VeskState::Offline, NotchPalette::secondary, NotchPalette::tertiary},
        {VeskState::Empty, NotchPalette::secondary, NotchPalette::tertiary},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameColor(stage("A", c.state)), c.name) << rawValue(c.state);
        EXPECT_EQ(detailColor(c.state, false), c.detail) << rawValue(c.state);
        EXPECT_EQ(detailColor(c.state, true), NotchPalette::tertiary) << rawValue(c.state);
    }
    EXPECT_EQ(linkColor(true), NotchPalette::secondary);
    EXPECT_EQ(linkColor(false), faded(NotchPalette::tertiary, 0.5));
}

TEST(PipelineStagesTest, DownRowsGiveTheNameItsWidthBeforeTheDetail) {
    struct Case {
        const char* name;
        double row;
        double nameWidth;
        std::optional<double> detailWidth;
        DownRowWidths widths;
    };
    // A glyph column of 16, three gaps of 6 and a spacer of at least 6; a fourth gap with a detail.
    const Case cases[] = {
        {"both fit", 300, 80, 60.0, {80, 60}},
        {"the detail gives way first", 200, 120, 60.0, {120, 40}},
        {"a long name leaves the detail nothing", 200, 190, 60.0, {160, 0}},
        {"no detail: the name takes all but the spacer", 200, 190, std::nullopt, {166, 0}},
        {"a row too narrow for the fixed parts", 20, 50, 10.0, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(downRowWidths(c.row, c.nameWidth, c.detailWidth), c.widths) << c.name;
}

TEST(StageGlyphTest, ShapesByState) {
    const Rgba warning = color(Tone::Warning);
    struct Case {
        VeskState state;
        double size;
        StageGlyphLook look;
    };
    const Case cases[] = {
        {VeskState::Idle, 16, {StageShape::Ring, NotchPalette::tertiary, 1.92}},
        {VeskState::Stale, 5, {StageShape::Ring, NotchPalette::tertiary, 1.0}},
        {VeskState::Offline, 16, {StageShape::Ring, NotchPalette::tertiary, 1.92}},
        {VeskState::Empty, 16, {StageShape::DashedRing, NotchPalette::tertiary, 1.92, 2.88}},
        {VeskState::Empty, 5, {StageShape::DashedRing, NotchPalette::tertiary, 1.0, 1.5}},
        {VeskState::Running, 16, {StageShape::RunningRing, NotchPalette::primary, 2.08, 0, 4.8}},
        {VeskState::Running, 8, {StageShape::RunningRing, NotchPalette::primary, 1.2, 0, 2.4}},
        {VeskState::Attention, 16, {StageShape::Disc, warning, 0, 0, 0, "exclamationmark", 8}},
        {VeskState::Stalled, 14, {StageShape::Disc, faded(warning, 0.7), 0, 0, 0, "pause.fill", 7}},
        {VeskState::Success, 10, {StageShape::Disc, color(Tone::Positive), 0, 0, 0, "checkmark", 5}},
        {VeskState::Failure, 16, {StageShape::Disc, color(Tone::Critical), 0, 0, 0, "xmark", 8}},
        // Too small to read a symbol: the disc alone.
        {VeskState::Success, 8, {StageShape::Disc, color(Tone::Positive)}},
        {VeskState::Failure, 9.99, {StageShape::Disc, color(Tone::Critical)}},
    };
    for (const Case& c : cases) {
        const StageGlyphLook look = stageGlyph(c.state, c.size);
        EXPECT_EQ(look.shape, c.look.shape) << rawValue(c.state) << " at " << c.size;
        EXPECT_EQ(look.color, c.look.color) << rawValue(c.state) << " at " << c.size;
        EXPECT_DOUBLE_EQ(look.lineWidth, c.look.lineWidth) << rawValue(c.state) << " at " << c.size;
        EXPECT_DOUBLE_EQ(look.dash, c.look.dash) << rawValue(c.state) << " at " << c.size;
        EXPECT_DOUBLE_EQ(look.dotInset, c.look.dotInset) << rawValue(c.state) << " at " << c.size;
        EXPECT_EQ(look.symbol, c.look.symbol) << rawValue(c.state) << " at " << c.size;
        EXPECT_DOUBLE_EQ(look.symbolSize, c.look.symbolSize) << rawValue(c.state) << " at " << c.size;
    }
}

}  // namespace pipeline_stages_test
}  // namespace nimbril
