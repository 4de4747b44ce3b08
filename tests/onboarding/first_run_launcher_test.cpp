#include "app/onboarding/first_run/first_run_launcher.h"
#include "app/onboarding/first_run/first_run_steering.h"

#include "tests/onboarding/first_run_fixture.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace first_run_launcher_test {

using testing_first_run::FirstRunWorld;

class FirstRunLauncherTest : public ::testing::Test {
protected:
    FirstRunWorld world;
    QueuedBackgroundWork work;
    FirstRunLauncher launcher{
        {work, FirstRunPlaces{world_home(), {}, {}, {}, {}}, world.agents, [] { return CalendarAccess::fullAccess; }},
        [this] { return world.services(); }};
    int started = 0;

    static std::filesystem::path world_home() { return "/nonexistent-first-run-home"; }
    void SetUp() override {
        launcher.onStarted = [this](FirstRun& run) {
            ++started;
            run.onFinish = [] {};
        };
    }
};

TEST_F(FirstRunLauncherTest, StartsOnceAfterLookingAndIgnoresASecond) {
    EXPECT_TRUE(launcher.start());
    EXPECT_FALSE(launcher.start());
    EXPECT_EQ(launcher.current(), nullptr);
    EXPECT_EQ(work.pending(), 1u);
    work.runAll();
    ASSERT_NE(launcher.current(), nullptr);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(launcher.current()->findings().calendarAllowed);
    EXPECT_FALSE(launcher.start());
    EXPECT_EQ(work.pending(), 0u);

    launcher.current()->skip();
    EXPECT_TRUE(launcher.start());
    work.runAll();
    EXPECT_EQ(started, 2);
    EXPECT_FALSE(launcher.current()->isOver());
}

struct SteeringCase {
    const char* name;
    FirstRun::Beat beat;
    std::vector<FirstRunPick::ID> connecting;
    bool waking;
    bool tryingIt;
    bool asksForValues;
    bool beforeConnecting;
};

class FirstRunSteeringTest : public ::testing::TestWithParam<SteeringCase> {};

TEST_P(FirstRunSteeringTest, ReadsTheBeat) {
    FirstRunWorld world;
    // The deploys' extension is there; the markets' is not.
    world.install("dev.nimbril.vercel", "Vercel");
    const auto run = world.make({}, true);
    run->preview(GetParam().beat, {}, GetParam().connecting);
    FirstRunSteering steering(*run);
    EXPECT_EQ(steering.isWaking(), GetParam().waking);
    EXPECT_EQ(steering.isTryingIt(), GetParam().tryingIt);
    EXPECT_EQ(steering.asksForOptionValues(), GetParam().asksForValues);
    EXPECT_EQ(steering.isBeforeConnecting(), GetParam().beforeConnecting);
    EXPECT_EQ(steering.hasStage(), run->hasStage());
}

using ID = FirstRunPick::ID;

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRunSteeringTest,
    ::testing::Values(SteeringCase{"waking", FirstRun::Beat::waking, {}, true, false, false, true},
                    SteeringCase{"hello", FirstRun::Beat::hello, {}, false, false, false, true},
                    SteeringCase{"dress", FirstRun::Beat::dress, {}, false, false, false, true},
                    SteeringCase{"tryIt", FirstRun::Beat::tryIt, {}, false, true, false, false},
                    SteeringCase{
                        "connectPreferences", FirstRun::Beat::connect, {ID::vercel}, false, false, true, false},
                    SteeringCase{"connectPreferencesNotInstalled", FirstRun::Beat::connect, {ID::markets}, false, false,
                                 false, false},
                    SteeringCase{"connectVesk", FirstRun::Beat::connect, {ID::weather}, false, false, false, false},
                    SteeringCase{"pickWithQueue", FirstRun::Beat::pick, {ID::stripe}, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstRunSteeringKeysTest, KeysReachTheModel) {
    FirstRunWorld world;
    const auto run = world.make();
    FirstRunSteering steering(*run);
    steering.appendToPendingEntry("sk_");
    steering.appendToPendingEntry("live");
    EXPECT_EQ(run->pendingEntry(), "sk_live");
    steering.advance();
    EXPECT_EQ(run->beat(), FirstRun::Beat::hello);
    steering.notedHotkey();
    EXPECT_FALSE(run->usedHotkey());
    steering.stepAway();
    EXPECT_TRUE(run->isAway());
}

TEST(FirstRunSteeringHostTest, TheHostHearsOfChangesAndOfTheEndAfterWhatRanBefore) {
    FirstRunWorld world;
    const auto run = world.make();
    std::vector<std::string> heard;
    run->onFinish = [&] { heard.push_back("previous end"); };
    FirstRunSteering steering(*run);
    steering.host({[&] { heard.push_back("host end"); }, [&] { heard.push_back("changed"); },
                   [&](const std::string& title) { heard.push_back("ready " + title); }});
    run->advance();  // woken: a new beat
    EXPECT_EQ(heard, (std::vector<std::string>{"changed"}));
    ASSERT_TRUE(run->onReadyWhileAway.isConnected());
    run->onReadyWhileAway(*run->pick(FirstRunPick::ID::weather));
    EXPECT_EQ(heard.back(), "ready " + run->pick(FirstRunPick::ID::weather)->title);
    heard.clear();
    run->skip();
    EXPECT_EQ(heard, (std::vector<std::string>{"previous end", "host end"}));
}

}  // namespace first_run_launcher_test
}  // namespace nimbril
