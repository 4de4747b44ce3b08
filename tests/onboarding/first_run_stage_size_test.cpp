#include "app/onboarding/first_run/first_run_stage_size.h"

#include "tests/onboarding/first_run_fixture.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace first_run_stage_size_test {

using Beat = FirstRun::Beat;

NotchGeometry geometry() {
    NotchGeometry made;
    made.screenFrame = {0, 0, 1920, 1080};
    made.notchSize = {200, 32};
    return made;
}

struct SizeCase {
    const char* name;
    Beat beat;
    std::optional<double> measured;
    Size size;  // height -1: capped at the window's height minus 28
};

class FirstRunStageSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FirstRunStageSizeTest, FollowsTheBeat) {
    testing_first_run::FirstRunWorld world;
    const auto run = world.make({}, true);
    run->preview(GetParam().beat, {}, {});
    if (GetParam().measured) run->measured(*GetParam().measured, GetParam().beat);
    const FirstRunStageFace face(*run);
    Size expected = GetParam().size;
    if (expected.height < 0) expected.height = geometry().windowFrame().height - 28;
    EXPECT_EQ(face.size(geometry()), expected);
    EXPECT_EQ(face.hasStage(), run->hasStage());
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstRunStageSizeTest,
                         ::testing::Values(SizeCase{"waking", Beat::waking, 300, {292, 32}},
                                         SizeCase{"tryIt", Beat::tryIt, std::nullopt, {364, 32}},
                                         SizeCase{"helloDefault", Beat::hello, std::nullopt, {500, 324}},
                                         SizeCase{"dressDefault", Beat::dress, std::nullopt, {640, 372}},
                                         SizeCase{"pickMeasured", Beat::pick, 410.5, {700, 442.5}},
                                         SizeCase{"connectDefault", Beat::connect, std::nullopt, {560, 312}},
                                         SizeCase{"capped", Beat::pick, 5000, {700, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstRunStageSize, EveryBeatFitsTheNotchWindowOfAScreenWithoutHousing) {
    // A bare screen's small notch makes the narrowest usual window; the stage must not be cut by
    // the window it plays in.
    NotchGeometry bare = geometry();
    bare.notchSize = {84, 24};
    testing_first_run::FirstRunWorld world;
    const auto run = world.make({}, true);
    for (Beat beat : {Beat::waking, Beat::hello, Beat::dress, Beat::pick, Beat::connect, Beat::tryIt}) {
        run->preview(beat, {}, {});
        EXPECT_LE(firstRunStageSize(*run, bare).width, firstRunWindowFrame(bare).width - 56) << static_cast<int>(beat);
    }
}

NotchGeometry screen(double width, double height, Size notch, bool housing) {
    NotchGeometry made;
    made.screenFrame = {0, 0, width, height};
    made.notchSize = notch;
    made.hasPhysicalNotch = housing;
    return made;
}

// Every beat's width at its full size where the screen leaves room: the window grows to the
// widest beat and its glow while the onboarding plays, and only a narrower screen cuts the stage.
TEST(FirstRunStageSize, EachBeatHasItsWidthOnCommonScreens) {
    struct Case {
        const char* name;
        NotchGeometry geometry;
        double widths[6];  // waking, hello, dress, pick, connect, tryIt
        double window;
    };
    const Case cases[] = {
        {"a bare 1280-point screen", screen(1280, 800, {0, 24}, false), {92, 500, 640, 700, 560, 164}, 812},
        {"a 1512-point screen with a housing", screen(1512, 982, {185, 32}, true), {277, 500, 640, 700, 560, 349}, 812},
        {"a bare 1512-point screen", screen(1512, 982, {0, 24}, false), {92, 500, 640, 700, 560, 164}, 812},
        // The window keeps to the screen, the stage to the window less the glow's room.
        {"a bare 640-point screen", screen(640, 480, {0, 24}, false), {92, 500, 584, 584, 560, 164}, 640},
    };
    const Beat beats[] = {Beat::waking, Beat::hello, Beat::dress, Beat::pick, Beat::connect, Beat::tryIt};
    testing_first_run::FirstRunWorld world;
    const auto run = world.make({}, true);
    for (const Case& c : cases) {
        EXPECT_EQ(firstRunWindowFrame(c.geometry).width, c.window) << c.name;
        EXPECT_LE(firstRunWindowFrame(c.geometry).width, c.geometry.screenFrame.width) << c.name;
        for (std::size_t i = 0; i < std::size(beats); ++i) {
            run->preview(beats[i], {}, {});
            EXPECT_EQ(firstRunStageSize(*run, c.geometry).width, c.widths[i]) << c.name << " beat " << i;
        }
    }
}

}  // namespace first_run_stage_size_test
}  // namespace nimbril
