#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/sources/timer/timer_test_support.h"

namespace nimbril {
namespace timer_machine_test {

using namespace testing;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDayStart = kNoon - 43200;  // 2026-06-09 00:00 UTC

TimerCommand press(Plain command) { return TimerCommand::plain(command); }

TEST(TimerMachine, AdvanceFinishesCountsAndPutsAway) {
    const TimerMachine machine = defaultMachine();
    const double start = kNoon - 2000;
    struct Case {
        const char* name;
        TimerState state;
        double now;
        TimerState expected;
    };
    TimerState focusDone = stateWith(TimerState::Finished{Mode::focus, 1500, start + 1500}, 1, start + 1500);
    focusDone.tally = DayTally{kDayStart, 1, 1500};
    TimerState focusGone = focusDone;
    focusGone.activity = TimerState::Idle{};
    TimerState counted = stateWith(countdown(Mode::focus, 1500, start), 3, kNoon - 2100);
    counted.tally = DayTally{kDayStart, 3, 4500};
    TimerState countedDone = stateWith(TimerState::Finished{Mode::focus, 1500, start + 1500}, 4, start + 1500);
    countedDone.tally = DayTally{kDayStart, 4, 6000};
    TimerState yesterday = stateWith(countdown(Mode::focus, 1500, start));
    yesterday.tally = DayTally{kDayStart - 86400, 5, 7500};
    TimerState expiring = stateWith(TimerState::Idle{});
    expiring.notice = "Hello";
    expiring.noticeUntil = kNoon;
    expiring.undo = TimerState::Undo{"stop", TimerState::Idle{}, 0, std::nullopt, {}, kNoon};
    TimerState keeping = expiring;
    keeping.noticeUntil = kNoon + 1;
    keeping.undo->until = kNoon + 1;
    const Case cases[] = {
        {"focus ran out", stateWith(countdown(Mode::focus, 1500, start)), kNoon, focusDone},
        {"and went idle 2200 s after", stateWith(countdown(Mode::focus, 1500, start)), start + 1500 + 2200, focusGone},
        {"the fourth session fills the round", counted, kNoon, countedDone},
        {"yesterday's tally is replaced", yesterday, kNoon, focusDone},
        {"timer leaves the round alone", stateWith(countdown(Mode::timer, 60, kNoon - 60), 2, kNoon - 500), kNoon,
         stateWith(TimerState::Finished{Mode::timer, 60, kNoon}, 2, kNoon - 500)},
        {"break moves the round", stateWith(countdown(Mode::shortBreak, 300, kNoon - 400), 1, kNoon - 500), kNoon,
         stateWith(TimerState::Finished{Mode::shortBreak, 300, kNoon - 100}, 1, kNoon - 100)},
        {"not yet", stateWith(countdown(Mode::timer, 60, kNoon - 59)), kNoon,
         stateWith(countdown(Mode::timer, 60, kNoon - 59))},
        {"paused never runs out", stateWith(countdown(Mode::timer, 60, kNoon - 5000, 10, kNoon - 4000)), kNoon,
         stateWith(countdown(Mode::timer, 60, kNoon - 5000, 10, kNoon - 4000))},
        {"finished put away at 600 s", stateWith(TimerState::Finished{Mode::timer, 60, kNoon - 600}), kNoon,
         stateWith(TimerState::Idle{})},
        {"finished kept before", stateWith(TimerState::Finished{Mode::timer, 60, kNoon - 599}), kNoon,
         stateWith(TimerState::Finished{Mode::timer, 60, kNoon - 599})},
        {"notice and undo lapse", expiring, kNoon, stateWith(TimerState::Idle{})},
        {"notice and undo stay", keeping, kNoon, keeping},
    };
    for (const Case& c : cases) EXPECT_EQ(machine.advance(c.state, c.now), c.expected) << c.name;
}

TEST(TimerMachine, StartTimerAndExtendStayWithinADay) {
    const TimerMachine machine = defaultMachine();
    struct Case {
        double asked;
        double duration;
    };
    for (const Case& c : {Case{0, 1}, Case{100000, 86400}, Case{-5, 1}, Case{kNaN, 1}, Case{90, 90}}) {
        const TimerState s = machine.apply(TimerCommand::startTimer(c.asked), TimerState{}, kNoon);
        EXPECT_EQ(s.activity, TimerState::Activity(countdown(Mode::timer, c.duration, kNoon))) << c.asked;
    }

    struct Extension {
        TimerState::Countdown before;
        double add;
        TimerState::Countdown after;
    };
    const Extension extensions[] = {
        {countdown(Mode::timer, 86400, kNoon - 400, 86000, kNoon - 10), 1000,
         countdown(Mode::timer, 86800, kNoon - 400, 86400, kNoon - 10)},
        {countdown(Mode::focus, 1500, kNoon), 600, countdown(Mode::focus, 2100, kNoon)},
        {countdown(Mode::timer, 86400, kNoon), 60, countdown(Mode::timer, 86400, kNoon)},
        {countdown(Mode::timer, 60, kNoon), kNaN, countdown(Mode::timer, 60, kNoon)},
    };
    for (const auto& e : extensions) {
        const TimerState s = machine.apply(TimerCommand::extend(e.add), stateWith(e.before), kNoon);
        EXPECT_EQ(s.activity, TimerState::Activity(e.after)) << e.add;
    }
    const TimerState stopwatch = stateWith(TimerState::Stopwatch{kNoon - 5, std::nullopt, std::nullopt});
    EXPECT_EQ(machine.apply(TimerCommand::extend(60), stopwatch, kNoon), stopwatch);
}

TEST(TimerMachine, PauseAndResumeMoveTheEndByThePause) {
    const TimerMachine machine = defaultMachine();
    TimerState s = machine.apply(press(Plain::pause), stateWith(countdown(Mode::timer, 600, kNoon)), kNoon + 100);
    EXPECT_EQ(s.activity, TimerState::Activity(countdown(Mode::timer, 600, kNoon, 500, kNoon + 100)));
    EXPECT_EQ(machine.apply(press(Plain::pause), s, kNoon + 130), s);
    s = machine.apply(press(Plain::resume), s, kNoon + 160);
    EXPECT_EQ(s.activity, TimerState::Activity(countdown(Mode::timer, 600, kNoon + 60)));

    s = machine.apply(press(Plain::pause), stateWith(TimerState::Stopwatch{kNoon, std::nullopt, std::nullopt}),
                      kNoon + 75);
    EXPECT_EQ(s.activity, TimerState::Activity(TimerState::Stopwatch{kNoon, 75, kNoon + 75}));
    s = machine.apply(press(Plain::resume), s, kNoon + 100);
    EXPECT_EQ(s.activity, TimerState::Activity(TimerState::Stopwatch{kNoon + 25, std::nullopt, std::nullopt}));
}

TEST(TimerMachine, StopThenUndoWithinTenSecondsRestoresTheSameCountdown) {
    const TimerMachine machine = defaultMachine();
    TimerState before = stateWith(countdown(Mode::focus, 1500, kNoon - 300), 2, kNoon - 600);
    const TimerState stopped = machine.apply(press(Plain::stop), before, kNoon);
    EXPECT_EQ(stopped.activity, TimerState::Activity(TimerState::Idle{}));
    EXPECT_EQ(stopped.completedInCycle, 0);
    EXPECT_FALSE(stopped.cycleUpdatedAt);
    ASSERT_TRUE(stopped.undo);
    EXPECT_EQ(stopped.undo->actionID, "stop");
    EXPECT_EQ(stopped.undo->until, kNoon + 10);

    EXPECT_EQ(machine.apply(press(Plain::undo), stopped, kNoon + 5), before);
    EXPECT_EQ(machine.apply(press(Plain::undo), stopped, kNoon + 11), stateWith(TimerState::Idle{}));

    // A restored countdown that ran out meanwhile finishes and is counted.
    const TimerState nearEnd = stateWith(countdown(Mode::focus, 1500, kNoon - 1498), 0, std::nullopt);
    const TimerState restored =
        machine.apply(press(Plain::undo), machine.apply(press(Plain::stop), nearEnd, kNoon), kNoon + 5);
    EXPECT_EQ(restored.activity, TimerState::Activity(TimerState::Finished{Mode::focus, 1500, kNoon + 2}));
    EXPECT_EQ(restored.completedInCycle, 1);
}

TEST(TimerMachine, ThePreambleClearsTheNoticeAndWithdrawsTheOfferOnEveryPressButUndo) {
    const TimerMachine machine = defaultMachine();
    TimerState offered = machine.apply(press(Plain::stop), stateWith(countdown(Mode::timer, 600, kNoon - 60)), kNoon);
    offered.notice = "Enter a time longer than zero.";
    offered.noticeUntil = kNoon + 8;

    const TimerState paused = machine.apply(press(Plain::pause), offered, kNoon + 1);
    EXPECT_EQ(paused, stateWith(TimerState::Idle{}));
    EXPECT_EQ(machine.apply(press(Plain::undo), paused, kNoon + 2), paused);

    const TimerState noticed = machine.apply(TimerCommand::notice("Timers go up to 24 hours."), offered, kNoon + 1);
    EXPECT_EQ(noticed.notice, "Timers go up to 24 hours.");
    EXPECT_EQ(noticed.noticeUntil, kNoon + 9);
    EXPECT_FALSE(noticed.undo);
    EXPECT_EQ(noticed.activity, offered.activity);

    const TimerState undone = machine.apply(press(Plain::undo), offered, kNoon + 1);
    EXPECT_FALSE(undone.notice || undone.undo);
    EXPECT_EQ(undone.activity, TimerState::Activity(countdown(Mode::timer, 600, kNoon - 60)));
}

TEST(TimerMachine, CommandsOnEachActivity) {
    const TimerMachine machine = defaultMachine();
    const TimerState idle;
    const TimerState focusDone = stateWith(TimerState::Finished{Mode::focus, 1500, kNoon - 10}, 1, kNoon - 10);
    const TimerState lastFocusDone = stateWith(TimerState::Finished{Mode::focus, 1500, kNoon - 10}, 4, kNoon - 10);
    const TimerState timerDone = stateWith(TimerState::Finished{Mode::timer, 90, kNoon - 10});
    const TimerState breakDone = stateWith(TimerState::Finished{Mode::shortBreak, 300, kNoon - 10}, 2, kNoon - 10);
    const TimerState stopwatch = stateWith(TimerState::Stopwatch{kNoon - 50, std::nullopt, std::nullopt});
    struct Case {
        const char* name;
        TimerState state;
        Plain command;
        TimerState::Activity activity;
        std::int64_t completed;
    };
    const Case cases[] = {
        {"break when idle", idle, Plain::startBreak, countdown(Mode::shortBreak, 300, kNoon), 0},
        {"break after a focus", focusDone, Plain::startBreak, countdown(Mode::shortBreak, 300, kNoon), 1},
        {"long break after the last", lastFocusDone, Plain::startBreak, countdown(Mode::longBreak, 900, kNoon), 4},
        {"no break after a timer", timerDone, Plain::startBreak, timerDone.activity, 0},
        {"no break after a break", breakDone, Plain::startBreak, breakDone.activity, 2},
        {"again a timer", timerDone, Plain::again, countdown(Mode::timer, 90, kNoon), 0},
        {"again after a break is focus", breakDone, Plain::again, countdown(Mode::focus, 1500, kNoon), 2},
        {"skip a finished focus", focusDone, Plain::skip, countdown(Mode::focus, 1500, kNoon), 1},
        {"dismiss", timerDone, Plain::dismiss, TimerState::Idle{}, 0},
        {"stop a finished one", timerDone, Plain::stop, TimerState::Idle{}, 0},
        {"reset a stopwatch", stopwatch, Plain::reset, TimerState::Idle{}, 0},
        {"stop a stopwatch", stopwatch, Plain::stop, TimerState::Idle{}, 0},
        {"stopwatch", focusDone, Plain::startStopwatch, TimerState::Stopwatch{kNoon, std::nullopt, std::nullopt}, 1},
        {"restart keeps the extended length", stateWith(countdown(Mode::timer, 660, kNoon - 100, 560, kNoon - 50)),
         Plain::restart, countdown(Mode::timer, 660, kNoon), 0},
        {"no skip of a timer", stateWith(countdown(Mode::timer, 60, kNoon - 10)), Plain::skip,
         countdown(Mode::timer, 60, kNoon - 10), 0},
        {"skip a break", stateWith(countdown(Mode::shortBreak, 300, kNoon - 100), 2, kNoon - 200), Plain::skip,
         countdown(Mode::focus, 1500, kNoon), 2},
        {"skip the long break", stateWith(countdown(Mode::longBreak, 900, kNoon - 100), 4, kNoon - 200), Plain::skip,
         countdown(Mode::focus, 1500, kNoon), 0},
        {"nothing to reset", idle, Plain::reset, TimerState::Idle{}, 0},
    };
    for (const Case& c : cases) {
        const TimerState s = machine.apply(press(c.command), c.state, kNoon);
        EXPECT_EQ(s.activity, c.activity) << c.name;
        EXPECT_EQ(s.completedInCycle, c.completed) << c.name;
    }
}

TEST(TimerMachine, OnlyStopResetRestartAndSkipOfARunningOneOfferUndo) {
    const TimerMachine machine = defaultMachine();
    struct Case {
        TimerState state;
        Plain command;
        const char* offer;  // null: none
    };
    const auto running = stateWith(countdown(Mode::timer, 600, kNoon - 60));
    const auto focus = stateWith(countdown(Mode::focus, 1500, kNoon - 60));
    const auto stopwatch = stateWith(TimerState::Stopwatch{kNoon - 50, std::nullopt, std::nullopt});
    const auto done = stateWith(TimerState::Finished{Mode::focus, 1500, kNoon - 10}, 1, kNoon - 10);
    const Case cases[] = {
        {running, Plain::stop, "stop"},       {stopwatch, Plain::stop, "reset"},     {stopwatch, Plain::reset, "reset"},
        {running, Plain::restart, "restart"}, {focus, Plain::skip, "skip"},          {done, Plain::skip, nullptr},
        {running, Plain::pause, nullptr},     {done, Plain::dismiss, nullptr},       {done, Plain::startBreak, nullptr},
        {done, Plain::stop, nullptr},         {running, Plain::startFocus, nullptr},
    };
    for (const Case& c : cases) {
        const TimerState s = machine.apply(press(c.command), c.state, kNoon);
        EXPECT_EQ(s.undo ? std::optional<std::string>(s.undo->actionID) : std::nullopt,
                  c.offer ? std::optional<std::string>(c.offer) : std::nullopt)
            << static_cast<int>(c.command);
    }
}

TEST(TimerMachine, SkippingAFocusSessionCountsTheTimeSpent) {
    const TimerMachine machine = defaultMachine();
    const TimerState before = stateWith(countdown(Mode::focus, 1500, kNoon - 2000, 600, kNoon - 100), 1, kNoon - 3000);
    const TimerState s = machine.apply(press(Plain::skip), before, kNoon);
    EXPECT_EQ(s.activity, TimerState::Activity(TimerState::Finished{Mode::focus, 900, kNoon}));
    EXPECT_EQ(s.completedInCycle, 2);
    EXPECT_EQ(s.cycleUpdatedAt, kNoon);
    EXPECT_EQ(s.tally, (DayTally{kDayStart, 1, 900}));
    ASSERT_TRUE(s.undo);
    EXPECT_EQ(s.undo->actionID, "skip");
    EXPECT_EQ(s.undo->activity, before.activity);
    EXPECT_EQ(s.undo->completedInCycle, 1);
}

TEST(TimerMachine, AFocusSessionContinuesARoundThatMovedAtMostAnHourAgo) {
    const TimerMachine machine = defaultMachine();
    struct Case {
        std::int64_t completed;
        std::optional<double> movedAgo;
        std::int64_t kept;
    };
    const Case cases[] = {{2, 3600, 2}, {2, 3601, 0}, {2, std::nullopt, 0}, {4, 10, 0}, {0, 10, 0}, {3, 0, 3}};
    for (const Case& c : cases) {
        const std::optional<double> moved = c.movedAgo ? std::optional<double>(kNoon - *c.movedAgo) : std::nullopt;
        const TimerState s =
            machine.apply(press(Plain::startFocus), stateWith(TimerState::Idle{}, c.completed, moved), kNoon);
        EXPECT_EQ(s.completedInCycle, c.kept) << c.completed << " " << c.movedAgo.value_or(-1);
        EXPECT_EQ(s.activity, TimerState::Activity(countdown(Mode::focus, 1500, kNoon)));
        EXPECT_EQ(s.cycleUpdatedAt, moved);
    }
}

TEST(TimerMachine, SessionNumberTheCardShows) {
    const TimerMachine machine = defaultMachine();
    struct Case {
        const char* name;
        TimerState state;
        std::int64_t session;
    };
    const Case cases[] = {
        {"long break", stateWith(countdown(Mode::longBreak, 900, kNoon - 10), 4, kNoon - 20), 1},
        {"focus", stateWith(countdown(Mode::focus, 1500, kNoon - 10), 1, kNoon - 20), 2},
        {"focus at the end of a round", stateWith(countdown(Mode::focus, 1500, kNoon - 10), 4, kNoon - 20), 4},
        {"finished focus", stateWith(TimerState::Finished{Mode::focus, 1500, kNoon}, 0), 1},
        {"finished focus counted", stateWith(TimerState::Finished{Mode::focus, 1500, kNoon}, 3), 3},
        {"short break", stateWith(countdown(Mode::shortBreak, 300, kNoon - 10), 2, kNoon - 20), 3},
        {"idle within the hour", stateWith(TimerState::Idle{}, 2, kNoon - 3600), 3},
        {"idle after the hour", stateWith(TimerState::Idle{}, 2, kNoon - 3601), 1},
        {"idle without a move", stateWith(TimerState::Idle{}, 2), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(machine.session(c.state, kNoon), c.session) << c.name;
}

TEST(TimerMachine, NextDeadline) {
    const TimerMachine machine = defaultMachine();
    TimerState countedToday = stateWith(TimerState::Idle{}, 1, kNoon - 100);
    countedToday.tally = DayTally{kDayStart, 1, 1500};
    TimerState countedYesterday = countedToday;
    countedYesterday.tally.day = kDayStart - 86400;
    TimerState noSessions = countedToday;
    noSessions.tally.sessions = 0;
    TimerState noticed = countedToday;
    noticed.notice = "x";
    noticed.noticeUntil = kNoon + 8;
    TimerState offered = stateWith(TimerState::Idle{});
    offered.undo = TimerState::Undo{"stop", TimerState::Idle{}, 0, std::nullopt, {}, kNoon + 10};
    struct Case {
        const char* name;
        TimerState state;
        std::optional<double> deadline;
    };
    const Case cases[] = {
        {"idle and empty", TimerState{}, std::nullopt},
        {"paused 20 minutes ago", stateWith(countdown(Mode::timer, 600, kNoon - 1500, 300, kNoon - 1200)),
         std::nullopt},
        {"paused 5 minutes ago", stateWith(countdown(Mode::timer, 600, kNoon - 600, 300, kNoon - 300)), kNoon + 600},
        {"paused stopwatch", stateWith(TimerState::Stopwatch{kNoon - 100, 40, kNoon - 60}), kNoon + 840},
        {"pause without a moment", stateWith(countdown(Mode::timer, 600, kNoon - 600, 300)), std::nullopt},
        {"running", stateWith(countdown(Mode::timer, 600, kNoon - 100)), kNoon + 500},
        {"finished", stateWith(TimerState::Finished{Mode::timer, 60, kNoon - 100}), kNoon + 500},
        {"counted today", countedToday, kDayStart + 86400},
        {"counted yesterday", countedYesterday, std::nullopt},
        {"nothing counted", noSessions, std::nullopt},
        {"notice first", noticed, kNoon + 8},
        {"undo offer", offered, kNoon + 10},
        {"a deadline now is not after now", stateWith(countdown(Mode::timer, 600, kNoon - 600)), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(machine.nextDeadline(c.state, kNoon), c.deadline) << c.name;
}

TEST(TimerMachine, MidnightIsTakenInTheMachinesZone) {
    const TimerMachine machine = defaultMachine("America/New_York");
    TimerState s = stateWith(countdown(Mode::focus, 1500, kNoon - 1500));
    s = machine.advance(s, kNoon);
    // Noon UTC is 08:00 in New York; its next midnight is 04:00 UTC the next day.
    const double newYorkDayStart = kDayStart + 4 * 3600;
    EXPECT_EQ(s.tally.day, newYorkDayStart);
    EXPECT_EQ(machine.nextDeadline(stateWith(TimerState::Idle{}, 1, kNoon), kNoon), std::nullopt);
    TimerState idle = s;
    idle.activity = TimerState::Idle{};
    EXPECT_EQ(machine.nextDeadline(idle, kNoon), newYorkDayStart + 86400);
}

}  // namespace timer_machine_test
}  // namespace nimbril
