#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/sources/builtins/timer/timer_presenter.h"
#include "tests/sources/timer/timer_test_support.h"

namespace nimbril {
namespace timer_presenter_test {

using namespace testing;

const std::string kNarrowSpace = "\xE2\x80\xAF";  // ICU puts it before AM/PM
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Berlin in June is two hours ahead of UTC: noon UTC is 14:00 there.
TimerPresenter berlin() { return TimerPresenter{defaultMachine("Europe/Berlin", "de_DE"), "de_DE"}; }
// New York in June is four hours behind: noon UTC is 8:00 AM there.
TimerPresenter newYork() { return TimerPresenter{defaultMachine("America/New_York", "en_US"), "en_US"}; }

std::vector<std::string> ids(const ShownVesk& card) {
    std::vector<std::string> list;
    for (const auto& action : card.actions) list.push_back(action.id);
    return list;
}

std::vector<std::string> labels(const std::vector<VeskAction>& actions) {
    std::vector<std::string> list;
    for (const auto& action : actions) list.push_back(action.label);
    return list;
}

TEST(TimerPresenter, TheIdleCardOfANewState) {
    const ShownVesk card = newYork().vesk(TimerState{}, kNoon);
    EXPECT_EQ(card.state, VeskState::Idle);
    EXPECT_EQ(card.title, "Timer");
    EXPECT_EQ(card.icon, "timer");
    EXPECT_EQ(card.subtitle, "Focus session");
    EXPECT_TRUE(card.facts.empty());
    EXPECT_FALSE(card.short_);
    const auto* content = card.content.as<CountdownContent>();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->startedAt, TimerPresenter::reference);
    EXPECT_EQ(content->target, TimerPresenter::reference + 1500);
    EXPECT_EQ(content->pausedRemaining, 1500);
    EXPECT_EQ(content->showsSeconds, true);
    EXPECT_FALSE(content->endsAtTarget);

    EXPECT_EQ(labels(card.actions),
              (std::vector<std::string>{"Focus", "Break", "Stopwatch", "Custom\xE2\x80\xA6", "1 min", "5 min", "10 min",
                                        "15 min", "30 min", "45 min", "1 hr"}));
    EXPECT_EQ(ids(card)[4], "timer.1");
    EXPECT_EQ(ids(card)[10], "timer.60");
    const VeskAction& custom = card.actions[3];
    EXPECT_EQ(custom.input, VeskAction::Input::Text);
    EXPECT_EQ(custom.placeholder, "10m, 1h30 or 5:00");
    EXPECT_EQ(custom.icon, "keyboard");
    EXPECT_EQ(card.actions[0].role, VeskAction::Role::Primary);
    for (std::size_t i = 0; i < card.actions.size(); ++i) EXPECT_EQ(card.actions[i].isQuick(), i >= 4) << i;
}

TEST(TimerPresenter, IdleSubtitleAndTodaysFacts) {
    const TimerPresenter presenter = newYork();
    TimerState third = stateWith(TimerState::Idle{}, 2, kNoon - 60);
    EXPECT_EQ(presenter.vesk(third, kNoon).subtitle, "Focus session 3 of 4");
    third.notice = "Enter a time longer than zero.";
    EXPECT_EQ(presenter.vesk(third, kNoon).subtitle, "Enter a time longer than zero.");

    // New York's day began at 04:00 UTC.
    const double today = kNoon - 8 * 3600;
    struct Case {
        DayTally tally;
        bool facts;
    };
    for (const Case& c : {Case{{today, 2, 3000}, true}, Case{{today - 86400, 2, 3000}, false},
                          Case{{today, 0, 0}, false}, Case{{}, false}}) {
        TimerState s;
        s.tally = c.tally;
        const ShownVesk card = presenter.vesk(s, kNoon);
        if (!c.facts) {
            EXPECT_TRUE(card.facts.empty());
            continue;
        }
        ASSERT_EQ(card.facts.size(), 2u);
        EXPECT_EQ(card.facts[0], (Fact{"Focused today", TypedValue::duration(3000)}));
        EXPECT_EQ(card.facts[1], (Fact{"Sessions today", TypedValue::number(2)}));
    }
}

TEST(TimerPresenter, CountdownSubtitlesAndStates) {
    // A focus session ending at 14:30 in Berlin, 12:30 UTC; the second of four.
    const auto focus = [](std::optional<double> pausedRemaining, std::optional<double> pausedAt) {
        return stateWith(countdown(Mode::focus, 1500, kNoon + 300, pausedRemaining, pausedAt), 1, kNoon - 100);
    };
    const double now = kNoon + 600;
    struct Case {
        TimerPresenter presenter;
        TimerState state;
        std::string subtitle;
        VeskState veskState;
    };
    const Case cases[] = {
        {berlin(), focus(std::nullopt, std::nullopt), "Session 2 of 4 \xC2\xB7 Ends 14:30", VeskState::Running},
        {berlin(), focus(1000, kNoon - 600), "Paused since 13:50 \xC2\xB7 Session 2 of 4", VeskState::Idle},
        {berlin(), focus(1000, kNoon + 300), "Paused \xC2\xB7 Session 2 of 4", VeskState::Running},
        {berlin(), focus(1000, std::nullopt), "Paused \xC2\xB7 Session 2 of 4", VeskState::Idle},
        {newYork(), focus(std::nullopt, std::nullopt), "Session 2 of 4 \xC2\xB7 Ends 8:30" + kNarrowSpace + "AM",
         VeskState::Running},
        {newYork(), stateWith(countdown(Mode::timer, 2 * 86400, kNoon)), "Ends Thu 8:00" + kNarrowSpace + "AM",
         VeskState::Running},
        {berlin(), stateWith(countdown(Mode::shortBreak, 300, kNoon + 500)), "Ends 14:13", VeskState::Running},
    };
    for (const Case& c : cases) {
        const ShownVesk card = c.presenter.vesk(c.state, now);
        EXPECT_EQ(card.subtitle, c.subtitle);
        EXPECT_EQ(card.state, c.veskState) << c.subtitle;
    }
}

TEST(TimerPresenter, CountdownCardsByMode) {
    const TimerPresenter presenter = berlin();
    struct Case {
        Mode mode;
        const char* title;
        const char* icon;
        std::vector<std::string> ids;
    };
    const std::vector<std::string> adds{"add.1", "add.5", "add.10"};
    const Case cases[] = {
        {Mode::timer, "Timer", "timer", {"pause", "stop", "restart", "add.1", "add.5", "add.10"}},
        {Mode::focus, "Focus", "timer", {"pause", "stop", "skip", "restart", "add.1", "add.5", "add.10"}},
        {Mode::shortBreak,
         "Break",
         "cup.and.saucer.fill",
         {"pause", "stop", "skip", "restart", "add.1", "add.5", "add.10"}},
        {Mode::longBreak,
         "Long break",
         "cup.and.saucer.fill",
         {"pause", "stop", "skip", "restart", "add.1", "add.5", "add.10"}},
    };
    for (const Case& c : cases) {
        const ShownVesk card = presenter.vesk(stateWith(countdown(c.mode, 600, kNoon)), kNoon + 60);
        EXPECT_EQ(card.title, c.title);
        EXPECT_EQ(card.icon, c.icon);
        EXPECT_EQ(ids(card), c.ids) << c.title;
        EXPECT_EQ(labels(std::vector<VeskAction>(card.actions.end() - 3, card.actions.end())),
                  (std::vector<std::string>{"+1 min", "+5 min", "+10 min"}));
        const auto* content = card.content.as<CountdownContent>();
        ASSERT_TRUE(content);
        EXPECT_EQ(*content, (CountdownContent{kNoon + 600, kNoon, std::nullopt, true, std::nullopt}));
    }
    const ShownVesk paused =
        presenter.vesk(stateWith(countdown(Mode::timer, 600, kNoon, 400, kNoon + 200)), kNoon + 300);
    EXPECT_EQ(ids(paused).front(), "resume");
    EXPECT_EQ(paused.content.as<CountdownContent>()->pausedRemaining, 400);
}

TEST(TimerPresenter, StopwatchCards) {
    const TimerPresenter presenter = berlin();
    const ShownVesk running =
        presenter.vesk(stateWith(TimerState::Stopwatch{kNoon, std::nullopt, std::nullopt}), kNoon + 5);
    EXPECT_EQ(running.title, "Stopwatch");
    EXPECT_EQ(running.state, VeskState::Running);
    EXPECT_FALSE(running.subtitle);
    EXPECT_EQ(ids(running), (std::vector<std::string>{"pause", "reset"}));
    EXPECT_EQ(*running.content.as<SessionContent>(), (SessionContent{kNoon, std::nullopt, std::nullopt, true}));

    const ShownVesk paused = presenter.vesk(stateWith(TimerState::Stopwatch{kNoon, 75, kNoon + 75}), kNoon + 1000);
    EXPECT_EQ(paused.content.as<SessionContent>()->endedAt, kNoon + 75);
    EXPECT_EQ(paused.subtitle, "Paused since 14:01");
    EXPECT_EQ(paused.state, VeskState::Idle);
    EXPECT_EQ(ids(paused), (std::vector<std::string>{"resume", "reset"}));
}

TEST(TimerPresenter, DoneCards) {
    const TimerPresenter presenter = berlin();
    struct Case {
        TimerState state;
        const char* title;
        std::string subtitle;
        std::vector<std::string> labels;
    };
    const auto finished = [](Mode mode, double duration, std::int64_t completed) {
        return stateWith(TimerState::Finished{mode, duration, kNoon}, completed, kNoon);
    };
    const Case cases[] = {
        {finished(Mode::timer, 300, 0), "Timer done", "5 min timer \xC2\xB7 Ended 14:00", {"Again", "Dismiss"}},
        {finished(Mode::timer, 90, 0), "Timer done", "1 min 30 sec timer \xC2\xB7 Ended 14:00", {"Again", "Dismiss"}},
        {finished(Mode::focus, 1500, 4),
         "Focus done",
         "All 4 sessions complete",
         {"Start long break", "Skip break", "Dismiss"}},
        {finished(Mode::focus, 1500, 0),
         "Focus done",
         "Session 1 of 4 complete",
         {"Start break", "Skip break", "Dismiss"}},
        {finished(Mode::focus, 1500, 2),
         "Focus done",
         "Session 2 of 4 complete",
         {"Start break", "Skip break", "Dismiss"}},
        {finished(Mode::shortBreak, 300, 2), "Break over", "Up next: session 3 of 4", {"Start focus", "Dismiss"}},
        {finished(Mode::longBreak, 900, 4), "Break over", "Up next: session 1 of 4", {"Start focus", "Dismiss"}},
    };
    for (const Case& c : cases) {
        const ShownVesk card = presenter.vesk(c.state, kNoon + 30);
        EXPECT_EQ(card.state, VeskState::Success);
        EXPECT_EQ(card.title, c.title);
        EXPECT_EQ(card.subtitle, c.subtitle);
        EXPECT_EQ(labels(card.actions), c.labels) << c.subtitle;
        const auto& f = std::get<TimerState::Finished>(c.state.activity);
        EXPECT_EQ(*card.content.as<CountdownContent>(),
                  (CountdownContent{kNoon, kNoon - f.duration, std::nullopt, true, std::nullopt}));
        EXPECT_EQ(card.icon, isBreak(f.mode) ? "cup.and.saucer.fill" : "timer");
    }
}

TEST(TimerPresenter, UndoTakesItsButtonsPlaceOrComesSecond) {
    const TimerPresenter presenter = berlin();
    const TimerMachine& machine = presenter.machine;

    const TimerState stopped =
        machine.apply(TimerCommand::plain(Plain::stop), stateWith(countdown(Mode::timer, 600, kNoon - 60)), kNoon);
    const ShownVesk idle = presenter.vesk(stopped, kNoon + 1);
    EXPECT_EQ(ids(idle)[1], "undo");
    EXPECT_EQ(idle.actions[1].icon, "arrow.uturn.backward");
    // Four ordinary buttons reach a card: Custom… is dropped, the presets stay.
    EXPECT_EQ(labels(capped(idle.actions)),
              (std::vector<std::string>{"Focus", "Undo", "Break", "Stopwatch", "1 min", "5 min", "10 min", "15 min",
                                        "30 min", "45 min", "1 hr"}));
    EXPECT_EQ(ids(presenter.vesk(stopped, kNoon + 10))[1], "break");

    const TimerState restarted =
        machine.apply(TimerCommand::plain(Plain::restart), stateWith(countdown(Mode::timer, 600, kNoon - 60)), kNoon);
    EXPECT_EQ(ids(presenter.vesk(restarted, kNoon + 1)),
              (std::vector<std::string>{"pause", "stop", "undo", "add.1", "add.5", "add.10"}));

    const TimerState skipped =
        machine.apply(TimerCommand::plain(Plain::skip), stateWith(countdown(Mode::focus, 1500, kNoon - 600)), kNoon);
    EXPECT_EQ(labels(presenter.vesk(skipped, kNoon + 1).actions),
              (std::vector<std::string>{"Start break", "Undo", "Dismiss"}));

    TimerState bare = stateWith(countdown(Mode::timer, 600, kNoon));
    bare.undo = TimerState::Undo{"reset", TimerState::Idle{}, 0, std::nullopt, {}, kNoon + 10};
    EXPECT_EQ(ids(presenter.vesk(bare, kNoon + 1))[1], "undo");
}

TEST(TimerPresenter, ButtonIdsReadBackAsCommands) {
    struct Case {
        const char* id;
        std::optional<TimerCommand> command;
    };
    const std::optional<TimerCommand> none;
    const Case cases[] = {
        {"timer.45", TimerCommand::startTimer(2700)},
        {"timer.+5", TimerCommand::startTimer(300)},
        {"add.10", TimerCommand::extend(600)},
        {"add5", TimerCommand::extend(300)},
        {"add.5", TimerCommand::extend(300)},
        {"focus", TimerCommand::plain(Plain::startFocus)},
        {"stopwatch", TimerCommand::plain(Plain::startStopwatch)},
        {"undo", TimerCommand::plain(Plain::undo)},
        {"pause", TimerCommand::plain(Plain::pause)},
        {"resume", TimerCommand::plain(Plain::resume)},
        {"stop", TimerCommand::plain(Plain::stop)},
        {"restart", TimerCommand::plain(Plain::restart)},
        {"break", TimerCommand::plain(Plain::startBreak)},
        {"skip", TimerCommand::plain(Plain::skip)},
        {"again", TimerCommand::plain(Plain::again)},
        {"dismiss", TimerCommand::plain(Plain::dismiss)},
        {"reset", TimerCommand::plain(Plain::reset)},
        {"Pause", none},
        {"timer.-5", none},
        {"timer. 5", none},
        {"custom", none},
        {"timer.0", none},
        {"add.x", none},
        {"timer.", none},
        {"timer.5.5", none},
        {"timer.++5", none},
        {"timer.99999999999999999999", none},
        {"", none},
    };
    for (const Case& c : cases) EXPECT_EQ(TimerPresenter::command(c.id), c.command) << c.id;
    // The largest whole number still converts to a finite length.
    EXPECT_EQ(TimerPresenter::command("timer.9223372036854775807"),
              TimerCommand::startTimer(9223372036854775807.0 * 60));
}

TEST(TimerPresenter, Words) {
    struct Case {
        double seconds;
        const char* words;
    };
    const Case cases[] = {
        {60, "1 min"},
        {90, "1 min 30 sec"},
        {45, "45 sec"},
        {3600, "1 hr"},
        {3690, "1 hr 1 min"},
        {5400.4, "1 hr 30 min"},
        {0.4, "0 sec"},
        {0.5, "1 sec"},
        {-5, "0 sec"},
        {-0.5, "0 sec"},
        {3599.5, "1 hr"},
        {86400, "24 hr"},
        {kNaN, "0 sec"},
        {-kInfinity, "0 sec"},
        {kInfinity, "2500000000000000 hr"},
        {1e300, "2500000000000000 hr"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimerPresenter::words(c.seconds), c.words) << c.seconds;
}

}  // namespace timer_presenter_test
}  // namespace nimbril
