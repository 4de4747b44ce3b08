#include "app/sources/builtins/timer/timer_machine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nimbril {
namespace {

using Mode = TimerState::Mode;
using Plain = TimerCommand::Plain;

// NaN and anything below the shortest become the shortest, so a bad length still gives a timer.
double timerLength(double seconds) {
    if (!(seconds >= TimerMachine::kShortestTimer)) return TimerMachine::kShortestTimer;
    return std::min(seconds, TimerMachine::kLongestTimer);
}

TimerState::Countdown runningCountdown(Mode mode, double duration, double now) {
    TimerState::Countdown countdown;
    countdown.mode = mode;
    countdown.duration = duration;
    countdown.startedAt = now;
    return countdown;
}

}  // namespace

void TimerMachine::countFocus(TimerState& state, double seconds, double at) const {
    // Written so that a stored count at the integer's limit cannot overflow.
    state.completedInCycle =
        state.completedInCycle >= plan.sessionsPerCycle ? plan.sessionsPerCycle : state.completedInCycle + 1;
    state.tally.add(seconds, at, calendar);
}

void TimerMachine::offerUndo(TimerState& state, const char* actionID, double now) const {
    state.undo = TimerState::Undo{actionID,    state.activity, state.completedInCycle, state.cycleUpdatedAt,
                                  state.tally, now + kUndoLife};
}

TimerState TimerMachine::advance(TimerState s, double now) const {
    if (const auto* c = std::get_if<TimerState::Countdown>(&s.activity); c && c->isRunning() && now >= c->end()) {
        const TimerState::Countdown ran = *c;
        const double end = ran.end();
        s.activity = TimerState::Finished{ran.mode, ran.duration, end};
        // Counted when it ended, not when someone looked, so the day it lands on is right.
        if (ran.mode == Mode::focus) countFocus(s, ran.duration, end);
        if (ran.mode != Mode::timer) s.cycleUpdatedAt = end;
    }
    if (const auto* f = std::get_if<TimerState::Finished>(&s.activity); f && now >= f->endedAt + kFinishedLife)
        s.activity = TimerState::Idle{};
    if (s.noticeUntil && now >= *s.noticeUntil) {
        s.notice.reset();
        s.noticeUntil.reset();
    }
    if (s.undo && now >= s.undo->until) s.undo.reset();
    return s;
}

void TimerMachine::startFocus(TimerState& s, double now) const {
    const bool roundOver = s.completedInCycle == 0 || s.completedInCycle >= plan.sessionsPerCycle ||
                           !s.cycleUpdatedAt || now - *s.cycleUpdatedAt > kCycleKeptFor;
    if (roundOver) s.completedInCycle = 0;
    s.activity = runningCountdown(Mode::focus, plan.focus, now);
}

TimerState TimerMachine::apply(const TimerCommand& command, TimerState state, double now) const {
    TimerState s = advance(std::move(state), now);
    if (!std::holds_alternative<TimerCommand::Notice>(command.kind)) {
        s.notice.reset();
        s.noticeUntil.reset();
    }
    if (!command.is(Plain::undo)) s.undo.reset();

    if (const auto* start = std::get_if<TimerCommand::StartTimer>(&command.kind)) {
        s.activity = runningCountdown(Mode::timer, timerLength(start->seconds), now);
        return s;
    }
    if (const auto* extend = std::get_if<TimerCommand::Extend>(&command.kind)) {
        auto* c = std::get_if<TimerState::Countdown>(&s.activity);
        if (!c || std::isnan(extend->seconds)) return s;
        const double room = std::max(0.0, kLongestTimer - std::max(0.0, c->remaining(now)));
        const double add = std::min(extend->seconds, room);
        c->duration += add;
        if (c->pausedRemaining) *c->pausedRemaining += add;
        return s;
    }
    if (const auto* notice = std::get_if<TimerCommand::Notice>(&command.kind)) {
        s.notice = notice->text;
        s.noticeUntil = now + kNoticeLife;
        return s;
    }
    return applyPlain(std::get<Plain>(command.kind), std::move(s), now);
}

TimerState TimerMachine::applyPlain(Plain command, TimerState s, double now) const {
    auto* countdown = std::get_if<TimerState::Countdown>(&s.activity);
    auto* stopwatch = std::get_if<TimerState::Stopwatch>(&s.activity);
    const auto* finished = std::get_if<TimerState::Finished>(&s.activity);
    const bool idle = std::holds_alternative<TimerState::Idle>(s.activity);

    switch (command) {
        case Plain::startFocus:
            startFocus(s, now);
            break;
        case Plain::startStopwatch:
            s.activity = TimerState::Stopwatch{now, std::nullopt, std::nullopt};
            break;
        case Plain::pause:
            if (countdown && countdown->isRunning()) {
                countdown->pausedRemaining = std::max(0.0, countdown->end() - now);
                countdown->pausedAt = now;
            } else if (stopwatch && !stopwatch->pausedElapsed) {
                stopwatch->pausedElapsed = std::max(0.0, now - stopwatch->startedAt);
                stopwatch->pausedAt = now;
            }
            break;
        case Plain::resume:
            if (countdown && !countdown->isRunning()) {
                // Moving the start keeps the time already spent.
                countdown->startedAt = now - (countdown->duration - *countdown->pausedRemaining);
                countdown->pausedRemaining.reset();
                countdown->pausedAt.reset();
            } else if (stopwatch && stopwatch->pausedElapsed) {
                stopwatch->startedAt = now - *stopwatch->pausedElapsed;
                stopwatch->pausedElapsed.reset();
                stopwatch->pausedAt.reset();
            }
            break;
        case Plain::stop:
            if (countdown) {
                const bool inRound = countdown->mode != Mode::timer;
                offerUndo(s, "stop", now);
                s.activity = TimerState::Idle{};
                if (inRound) {
                    s.completedInCycle = 0;
                    s.cycleUpdatedAt.reset();
                }
            } else if (stopwatch) {
                offerUndo(s, "reset", now);
                s.activity = TimerState::Idle{};
            } else if (finished) {
                s.activity = TimerState::Idle{};
            }
            break;
        case Plain::startBreak:
            if (finished && finished->mode == Mode::focus) {
                s.activity = s.completedInCycle < plan.sessionsPerCycle
                                 ? runningCountdown(Mode::shortBreak, plan.shortBreak, now)
                                 : runningCountdown(Mode::longBreak, plan.longBreak, now);
            } else if (idle) {
                s.activity = runningCountdown(Mode::shortBreak, plan.shortBreak, now);
            }
            break;
        case Plain::restart:
            if (countdown) {
                offerUndo(s, "restart", now);
                countdown = std::get_if<TimerState::Countdown>(&s.activity);
                countdown->startedAt = now;
                countdown->pausedRemaining.reset();
                countdown->pausedAt.reset();
            }
            break;
        case Plain::skip:
            if (countdown && countdown->mode == Mode::focus) {
                const double spent = countdown->duration - std::max(0.0, countdown->remaining(now));
                offerUndo(s, "skip", now);
                s.activity = TimerState::Finished{Mode::focus, spent, now};
                countFocus(s, spent, now);
                s.cycleUpdatedAt = now;
            } else if (countdown && isBreak(countdown->mode)) {
                offerUndo(s, "skip", now);
                s.cycleUpdatedAt = now;
                startFocus(s, now);
            } else if (finished && finished->mode == Mode::focus) {
                startFocus(s, now);
            }
            break;
        case Plain::undo:
            return undo(std::move(s), now);
        case Plain::again:
            if (finished && finished->mode == Mode::timer)
                s.activity = runningCountdown(Mode::timer, finished->duration, now);
            else if (finished)
                startFocus(s, now);
            break;
        case Plain::dismiss:
            if (finished) s.activity = TimerState::Idle{};
            break;
        case Plain::reset:
            if (stopwatch) {
                offerUndo(s, "reset", now);
                s.activity = TimerState::Idle{};
            }
            break;
    }
    return s;
}

TimerState TimerMachine::undo(TimerState s, double now) const {
    if (!s.undo || !(now < s.undo->until)) return s;
    TimerState::Undo offer = std::move(*s.undo);
    s.undo.reset();
    s.activity = std::move(offer.activity);
    s.completedInCycle = offer.completedInCycle;
    s.cycleUpdatedAt = offer.cycleUpdatedAt;
    s.tally = offer.tally;
    // A restored countdown that ran out meanwhile finishes and is counted now.
    return advance(std::move(s), now);
}

std::int64_t TimerMachine::session(const TimerState& s, double now) const {
    const std::int64_t n = s.completedInCycle;
    const std::int64_t k = plan.sessionsPerCycle;
    if (const auto* c = std::get_if<TimerState::Countdown>(&s.activity); c && c->mode == Mode::focus)
        return n >= k ? k : n + 1;
    if (const auto* f = std::get_if<TimerState::Finished>(&s.activity); f && f->mode == Mode::focus)
        return std::max<std::int64_t>(n, 1);
    const bool continues = n > 0 && n < k && s.cycleUpdatedAt && now - *s.cycleUpdatedAt <= kCycleKeptFor;
    return continues ? n + 1 : 1;
}

std::optional<double> TimerMachine::nextDeadline(const TimerState& s, double after) const {
    std::optional<double> earliest;
    const auto consider = [&](std::optional<double> candidate) {
        if (candidate && *candidate > after && (!earliest || *candidate < *earliest)) earliest = candidate;
    };
    if (const auto* c = std::get_if<TimerState::Countdown>(&s.activity)) {
        if (c->isRunning())
            consider(c->end());
        else if (c->pausedAt)
            consider(*c->pausedAt + kLongPause);
    }
    if (const auto* f = std::get_if<TimerState::Finished>(&s.activity)) consider(f->endedAt + kFinishedLife);
    if (const auto* w = std::get_if<TimerState::Stopwatch>(&s.activity); w && w->pausedElapsed && w->pausedAt)
        consider(*w->pausedAt + kLongPause);
    consider(s.noticeUntil);
    if (s.undo) consider(s.undo->until);
    // The card stops showing the day's tally at midnight.
    if (s.tally.day && s.tally.sessions > 0 && calendar.isSameDay(*s.tally.day, after)) {
        if (const auto today = calendar.startOfDay(after)) consider(calendar.addingDays(*today, 1));
    }
    return earliest;
}

}  // namespace nimbril
