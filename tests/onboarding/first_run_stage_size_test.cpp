#include "app/onboarding/first_run/first_run_stage_size.h"

#include "tests/onboarding/first_run_fixture.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace {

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

class FirstRunStageSizeTest : public testing::TestWithParam<SizeCase> {};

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
                         testing::Values(SizeCase{"waking", Beat::waking, 300, {292, 32}},
                                         SizeCase{"tryIt", Beat::tryIt, std::nullopt, {364, 32}},
                                         SizeCase{"helloDefault", Beat::hello, std::nullopt, {500, 324}},
                                         SizeCase{"dressDefault", Beat::dress, std::nullopt, {640, 372}},
                                         SizeCase{"pickMeasured", Beat::pick, 410.5, {700, 442.5}},
                                         SizeCase{"connectDefault", Beat::connect, std::nullopt, {560, 312}},
                                         SizeCase{"capped", Beat::pick, 5000, {700, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstRunStageSize, EveryBeatFitsTheNotchWindowOfAScreenWithoutHousing) {
    // A bare screen's small notch makes the narrowest window; the stage must not be cut by it.
    NotchGeometry bare = geometry();
    bare.notchSize = {84, 24};
    testing_first_run::FirstRunWorld world;
    const auto run = world.make({}, true);
    for (Beat beat : {Beat::waking, Beat::hello, Beat::dress, Beat::pick, Beat::connect, Beat::tryIt}) {
        run->preview(beat, {}, {});
        EXPECT_LE(firstRunStageSize(*run, bare).width, bare.windowFrame().width - 56) << static_cast<int>(beat);
    }
}

}  // namespace
}  // namespace nimbril
