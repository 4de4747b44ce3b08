#include "app/platform/manual_scheduler.h"
#include "app/runtime/extension_scheduler.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace extension_scheduler_test {

// The scheduler on a manual clock; every firing is recorded with its time and, like the host,
// answered with a finished run unless the test holds the answer back.
class SchedulerTest : public ::testing::Test {
protected:
    static constexpr double kStart = 1'700'000'000;

    SchedulerTest() : clock(kStart), timers(clock), scheduler(clock, timers, session) {
        scheduler.onFire = [this](const std::string& id) {
            fired.push_back({id, clock.now() - kStart});
            if (answerRuns) scheduler.runFinished(id, nextRunAfter);
        };
        scheduler.start();
    }

    // Times (from the start) at which `id` fired.
    std::vector<double> firings(const std::string& id) const {
        std::vector<double> times;
        for (const auto& [firedID, at] : fired)
            if (firedID == id) times.push_back(at);
        return times;
    }

    ManualClock clock;
    ManualScheduler timers;
    FakeSessionMonitor session;
    ExtensionScheduler scheduler;
    std::vector<std::pair<std::string, double>> fired;
    bool answerRuns = true;
    std::optional<double> nextRunAfter;
};

TEST_F(SchedulerTest, NothingIsTimedBeforeTheFirstRunEnds) {
    scheduler.schedule("a", 60);
    EXPECT_TRUE(scheduler.isScheduled("a"));
    EXPECT_FALSE(scheduler.hasTimer("a"));
    timers.advance(600);
    EXPECT_TRUE(fired.empty());
    scheduler.runFinished("a", std::nullopt);
    timers.advance(60);
    EXPECT_EQ(firings("a"), (std::vector<double>{660}));
}

TEST_F(SchedulerTest, EffectiveIntervalFollowsBaseOverrideAndPower) {
    struct Case {
        const char* name;
        double interval;
        std::optional<double> nextRunAfter;
        bool lowPower;
        double expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"five seconds is raised to ten", 5, std::nullopt, false, 10},
        {"a NaN interval takes the floor", nan, std::nullopt, false, 10},
        {"low power doubles the base", 60, std::nullopt, true, 120},
        {"low power doubles a request", 60, 300, true, 600},
        {"a request replaces the base", 60, 300, false, 300},
        {"zero runs at once", 60, 0, false, 0},
        {"a negative request is zero", 60, -5, false, 0},
        {"NaN is no request", 60, nan, false, 60},
        {"infinity is no request", 60, inf, false, 60},
        {"minus infinity is no request", 60, -inf, false, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scheduler.unscheduleAll();
        session.setLowPowerMode(c.lowPower);
        scheduler.schedule("a", c.interval);
        scheduler.runFinished("a", c.nextRunAfter);
        EXPECT_EQ(scheduler.effectiveInterval("a"), c.expected);
        EXPECT_EQ(scheduler.plannedDeadline("a"), clock.now() + c.expected);
    }
}

TEST_F(SchedulerTest, RunsRepeatAtTheEffectiveInterval) {
    scheduler.schedule("five", 5);
    scheduler.schedule("minute", 60);
    scheduler.runFinished("five", std::nullopt);
    scheduler.runFinished("minute", std::nullopt);
    timers.advance(125);
    EXPECT_EQ(firings("five"), (std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}));
    EXPECT_EQ(firings("minute"), (std::vector<double>{60, 120}));
}

TEST_F(SchedulerTest, ARequestedDelayLastsUntilARunAsksForNone) {
    // Zero reruns as soon as the previous run ends; the third run asks for nothing.
    int runs = 0;
    scheduler.onFire = [&](const std::string& id) {
        fired.push_back({id, clock.now() - kStart});
        scheduler.runFinished(id, ++runs < 3 ? std::optional<double>(0) : std::nullopt);
    };
    scheduler.schedule("a", 60);
    scheduler.runFinished("a", 0);
    timers.advance(130);
    EXPECT_EQ(firings("a"), (std::vector<double>{0, 0, 0, 60, 120}));
}

TEST_F(SchedulerTest, LowPowerAppliesFromTheNextRestart) {
    scheduler.schedule("a", 60);
    scheduler.runFinished("a", std::nullopt);
    session.setLowPowerMode(true);
    EXPECT_TRUE(scheduler.isLowPowerMode());
    timers.advance(60);
    timers.advance(120);
    EXPECT_EQ(firings("a"), (std::vector<double>{60, 180}));
}

TEST_F(SchedulerTest, ATenMinuteLockGivesOneRunAtUnlock) {
    scheduler.schedule("a", 60);
    scheduler.runFinished("a", std::nullopt);
    timers.advance(30);
    session.send(PauseReason::screenLocked, true);
    EXPECT_FALSE(scheduler.hasTimer("a"));
    timers.advance(600);
    EXPECT_TRUE(fired.empty());
    session.send(PauseReason::screenLocked, false);
    timers.runDue();
    timers.advance(125);
    EXPECT_EQ(firings("a"), (std::vector<double>{630, 690, 750}));
}

TEST_F(SchedulerTest, AResumeOnlyRestartsWhenNoReasonIsLeft) {
    struct Case {
        PauseReason first;
        PauseReason second;
    };
    const Case cases[] = {{PauseReason::screenAsleep, PauseReason::screenLocked},
                          {PauseReason::sessionInactive, PauseReason::screenAsleep},
                          {PauseReason::screenLocked, PauseReason::sessionInactive}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first));
        fired.clear();
        scheduler.unscheduleAll();
        scheduler.schedule("a", 60);
        scheduler.runFinished("a", std::nullopt);
        session.send(c.first, true);
        session.send(c.second, true);
        timers.advance(120);
        session.send(c.first, false);
        timers.advance(120);
        EXPECT_TRUE(fired.empty());
        EXPECT_TRUE(scheduler.isPaused());
        session.send(c.second, false);
        timers.runDue();
        EXPECT_EQ(fired.size(), 1u);
    }
}

TEST_F(SchedulerTest, AResumeKeepsWhatIsLeftOfTheWait) {
    scheduler.schedule("a", 60);
    scheduler.runFinished("a", std::nullopt);
    timers.advance(20);
    session.send(PauseReason::screenAsleep, true);
    timers.advance(10);
    session.send(PauseReason::screenAsleep, false);
    timers.advance(29);
    EXPECT_TRUE(fired.empty());
    timers.advance(1);
    EXPECT_EQ(firings("a"), (std::vector<double>{60}));
}

TEST_F(SchedulerTest, AnEventBringsARequestedLongWaitBackToTheBase) {
    scheduler.schedule("a", 60);
    scheduler.runFinished("a", 3600);
    timers.advance(100);
    scheduler.eventArrived("a");
    EXPECT_EQ(scheduler.plannedDeadline("a"), clock.now() + 60);
    timers.advance(30);
    scheduler.eventArrived("a");  // no request left: nothing moves
    EXPECT_EQ(scheduler.plannedDeadline("a"), clock.now() + 30);
    answerRuns = false;
    timers.advance(30);
    EXPECT_EQ(firings("a"), (std::vector<double>{160}));
}

TEST_F(SchedulerTest, AnEventNeverPostponesASoonerRun) {
    scheduler.schedule("a", 60);
    scheduler.runFinished("a", 5);
    scheduler.eventArrived("a");
    EXPECT_EQ(scheduler.plannedDeadline("a"), clock.now() + 5);
    scheduler.eventArrived("unknown");
    EXPECT_FALSE(scheduler.isScheduled("unknown"));
}

TEST_F(SchedulerTest, ATimerThatComesDuringAPauseDoesNotFire) {
    // The lock arrives in the same instant the timer is due: whichever runs first, no run.
    scheduler.schedule("a", 60);
    scheduler.runFinished("a", std::nullopt);
    timers.schedule(60, [this] { scheduler.pause(PauseReason::screenLocked); });
    timers.advance(60);
    timers.advance(600);
    EXPECT_TRUE(fired.empty());
}

TEST_F(SchedulerTest, WaitsLongerThanAnHourLookAtTheClockAgain) {
    scheduler.schedule("a", 3 * 3600);
    scheduler.runFinished("a", std::nullopt);
    EXPECT_LE(timers.nextDueTime() - clock.now(), ExtensionScheduler::kLongestTimer);
    // The wall clock jumps past the deadline while the machine sleeps without notice.
    clock.advance(4 * 3600);
    timers.advance(0);
    timers.advance(3600);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SchedulerTest, UnscheduledAndStoppedExtensionsNeverFire) {
    scheduler.schedule("a", 10);
    scheduler.schedule("b", 10);
    scheduler.runFinished("a", std::nullopt);
    scheduler.runFinished("b", std::nullopt);
    scheduler.unschedule("a");
    scheduler.runFinished("a", std::nullopt);  // ignored: no longer scheduled
    timers.advance(10);
    EXPECT_EQ(firings("a"), std::vector<double>{});
    EXPECT_EQ(firings("b"), (std::vector<double>{10}));
    scheduler.stop();
    EXPECT_FALSE(session.isObserved());
    EXPECT_FALSE(scheduler.isScheduled("b"));
    timers.advance(100);
    EXPECT_EQ(fired.size(), 1u);
}

}  // namespace extension_scheduler_test
}  // namespace nimbril::testing
