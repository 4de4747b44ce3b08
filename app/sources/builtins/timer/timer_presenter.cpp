#include "app/sources/builtins/timer/timer_presenter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/design/formatting.h"

namespace nimbril {
namespace {

using Mode = TimerState::Mode;

const std::string kDot = " \xC2\xB7 ";  // " · "

VeskAction button(std::string id, std::string label, std::optional<std::string> icon,
                  VeskAction::Role role = VeskAction::Role::Default) {
    return VeskAction::button(std::move(id), std::move(label), role, std::move(icon));
}

VeskAction quickButton(std::string id, std::string label) {
    VeskAction action = button(std::move(id), std::move(label), std::nullopt);
    action.quick = true;
    return action;
}

VeskAction pauseOrResume(bool paused) {
    return paused ? button("resume", "Resume", "play.fill", VeskAction::Role::Primary)
                  : button("pause", "Pause", "pause.fill", VeskAction::Role::Primary);
}

// Under the long-pause mark, and only with a known pause moment, a pause still reads as running.
VeskState pausedState(std::optional<double> pausedAt, double now) {
    return pausedAt && now - *pausedAt < TimerMachine::kLongPause ? VeskState::Running : VeskState::Idle;
}

std::string count(std::int64_t n) { return std::to_string(n); }

}  // namespace

ShownVesk TimerPresenter::vesk(const TimerState& state, double now) const {
    ShownVesk card;
    if (const auto* c = std::get_if<TimerState::Countdown>(&state.activity))
        card = running(*c, state, now);
    else if (const auto* w = std::get_if<TimerState::Stopwatch>(&state.activity))
        card = stopwatchVesk(*w, now);
    else if (const auto* f = std::get_if<TimerState::Finished>(&state.activity))
        card = done(*f, state, now);
    else
        card = idle(state, now);

    if (state.undo && now < state.undo->until) {
        VeskAction undo = button("undo", "Undo", "arrow.uturn.backward");
        auto& actions = card.actions;
        const auto same = std::find_if(actions.begin(), actions.end(),
                                       [&](const VeskAction& a) { return a.id == state.undo->actionID; });
        if (same != actions.end())
            *same = std::move(undo);
        else
            actions.insert(actions.empty() ? actions.end() : actions.begin() + 1, std::move(undo));
    }
    return card;
}

ShownVesk TimerPresenter::idle(const TimerState& state, double now) const {
    ShownVesk card;
    card.state = VeskState::Idle;
    card.title = "Timer";
    card.icon = "timer";
    const std::int64_t session = machine.session(state, now);
    if (state.notice)
        card.subtitle = *state.notice;
    else if (session >= 2)
        card.subtitle = "Focus session " + count(session) + " of " + count(machine.plan.sessionsPerCycle);
    else
        card.subtitle = "Focus session";

    CountdownContent content;
    content.target = reference + machine.plan.focus;
    content.startedAt = reference;
    content.pausedRemaining = machine.plan.focus;
    content.showsSeconds = true;
    card.content = content;

    const DayTally& tally = state.tally;
    if (tally.day && tally.sessions >= 1 && machine.calendar.isSameDay(*tally.day, now)) {
        card.facts.push_back({"Focused today", TypedValue::duration(tally.focused)});
        card.facts.push_back({"Sessions today", TypedValue::number(static_cast<double>(tally.sessions))});
    }

    card.actions = {button("focus", "Focus", "play.fill", VeskAction::Role::Primary),
                    button("break", "Break", "cup.and.saucer.fill"), button("stopwatch", "Stopwatch", "stopwatch")};
    VeskAction custom = button("custom", "Custom\xE2\x80\xA6", "keyboard");
    custom.input = VeskAction::Input::Text;
    custom.placeholder = "10m, 1h30 or 5:00";
    card.actions.push_back(std::move(custom));
    for (int minutes : quickTimers)
        card.actions.push_back(quickButton("timer." + count(minutes), words(minutes * 60.0)));
    return card;
}

ShownVesk TimerPresenter::running(const TimerState::Countdown& c, const TimerState& state, double now) const {
    ShownVesk card;
    // Titles in the order of the modes.
    static constexpr const char* kTitles[] = {"Timer", "Focus", "Break", "Long break"};
    card.title = kTitles[static_cast<int>(c.mode)];
    card.icon = isBreak(c.mode) ? "cup.and.saucer.fill" : "timer";
    const bool paused = !c.isRunning();

    std::vector<std::string> parts;
    if (paused) parts.push_back(pausedText(c.pausedAt, now));
    if (c.mode == Mode::focus)
        parts.push_back("Session " + count(machine.session(state, now)) + " of " +
                        count(machine.plan.sessionsPerCycle));
    if (!paused) parts.push_back("Ends " + endTime(c.end(), now));
    std::string subtitle;
    for (const auto& part : parts) subtitle += (subtitle.empty() ? "" : kDot) + part;
    card.subtitle = subtitle;
    card.state = paused ? pausedState(c.pausedAt, now) : VeskState::Running;

    CountdownContent content;
    content.target = c.end();
    content.startedAt = c.startedAt;
    content.pausedRemaining = c.pausedRemaining;
    content.showsSeconds = true;
    card.content = content;

    card.actions.push_back(pauseOrResume(paused));
    card.actions.push_back(button("stop", "Stop", "stop.fill"));
    if (c.mode != Mode::timer) card.actions.push_back(button("skip", "Skip", "forward.fill"));
    card.actions.push_back(button("restart", "Restart", "arrow.counterclockwise"));
    for (int minutes : quickAdds)
        card.actions.push_back(quickButton("add." + count(minutes), "+" + count(minutes) + " min"));
    return card;
}

ShownVesk TimerPresenter::stopwatchVesk(const TimerState::Stopwatch& w, double now) const {
    ShownVesk card;
    card.title = "Stopwatch";
    card.icon = "stopwatch";
    const bool paused = w.pausedElapsed.has_value();
    if (paused) card.subtitle = pausedText(w.pausedAt, now);
    card.state = paused ? pausedState(w.pausedAt, now) : VeskState::Running;

    SessionContent content;
    content.startedAt = w.startedAt;
    if (paused) content.endedAt = w.startedAt + *w.pausedElapsed;
    content.showsSeconds = true;
    card.content = content;

    card.actions = {pauseOrResume(paused), button("reset", "Reset", "arrow.counterclockwise")};
    return card;
}

ShownVesk TimerPresenter::done(const TimerState::Finished& f, const TimerState& state, double now) const {
    ShownVesk card;
    card.state = VeskState::Success;
    card.icon = isBreak(f.mode) ? "cup.and.saucer.fill" : "timer";

    CountdownContent content;
    content.target = f.endedAt;
    content.startedAt = f.endedAt - f.duration;
    content.showsSeconds = true;
    card.content = content;

    const std::int64_t k = state.completedInCycle;
    const std::int64_t m = machine.plan.sessionsPerCycle;
    const auto primary = VeskAction::Role::Primary;
    if (f.mode == Mode::timer) {
        card.title = "Timer done";
        card.subtitle = words(f.duration) + " timer" + kDot + "Ended " + endTime(f.endedAt, now);
        card.actions = {button("again", "Again", "arrow.counterclockwise", primary)};
    } else if (f.mode == Mode::focus) {
        card.title = "Focus done";
        card.subtitle = k < m ? "Session " + count(std::max<std::int64_t>(k, 1)) + " of " + count(m) + " complete"
                              : "All " + count(m) + " sessions complete";
        card.actions = {button("break", k < m ? "Start break" : "Start long break", "cup.and.saucer.fill", primary),
                        button("skip", "Skip break", "forward.fill")};
    } else {
        card.title = "Break over";
        card.subtitle = "Up next: session " + count(machine.session(state, now)) + " of " + count(m);
        card.actions = {button("focus", "Start focus", "play.fill", primary)};
    }
    card.actions.push_back(button("dismiss", "Dismiss", "xmark"));
    return card;
}

std::string TimerPresenter::pausedText(std::optional<double> since, double now) const {
    if (!since || now - *since < TimerMachine::kLongPause) return "Paused";
    return "Paused since " + endTime(*since, now);
}

std::string TimerPresenter::endTime(double date, double now) const {
    const std::string zone = machine.calendar.timeZoneId();
    if (machine.calendar.isSameDay(date, now)) return Formatting::clock(date, zone, locale);
    return Formatting::withSkeleton(date, "EEE jmm", zone, locale);
}

}  // namespace nimbril
