#include "app/sources/builtins/timer/timer_source.h"

#include <algorithm>
#include <cmath>

#include "app/sources/builtin_descriptors.h"
#include "app/sources/source_services.h"
#include "app/sources/builtins/timer/timer_input.h"
#include "app/sources/builtins/timer/timer_presenter.h"
#include "app/sources/builtins/timer/timer_state_json.h"

namespace nimbril {
namespace {

constexpr double kShortestPlanMinutes = 1;
constexpr double kLongestPlanMinutes = 240;
constexpr double kMostSessions = 12;

std::string failureNotice(TimerInput::Failure failure) {
    switch (failure) {
        case TimerInput::Failure::zero:
            return "Enter a time longer than zero.";
        case TimerInput::Failure::tooLong:
            return "Timers go up to 24 hours.";
        case TimerInput::Failure::unreadable:
            break;
    }
    return "Not a time. Try 10m, 1h30 or 5:00.";
}

TimerCommand commandFor(const TimerInput& input) {
    if (const auto* d = std::get_if<TimerInput::Duration>(&input.request)) return TimerCommand::startTimer(d->seconds);
    if (std::holds_alternative<TimerInput::Stopwatch>(input.request))
        return TimerCommand::plain(TimerCommand::Plain::startStopwatch);
    return TimerCommand::plain(TimerCommand::Plain::startFocus);
}

// A number option, rounded halves away from zero and held in its range; any other kind of
// value, or one that is not finite, is the fallback. Rounding stays in doubles, so no value
// converts to an integer before it is in range.
double wholeOption(const std::optional<PreferenceValue>& value, double fallback, double lowest, double highest) {
    const double* number = value ? std::get_if<double>(&*value) : nullptr;
    if (!number || !std::isfinite(*number)) return fallback;
    return std::clamp(std::round(*number), lowest, highest);
}

}  // namespace

const SourceDescriptor& TimerSource::descriptor() { return BuiltinDescriptors::timer(); }

SourceType TimerSource::type() {
    return sourceOver<TimerSource>(descriptor(), [](const SourceServices& services, const SourceSupplies&) {
        return Ports{.scheduler = services.scheduler, .events = services.events};
    });
}

TimerSource::TimerSource(std::shared_ptr<SourceContext> context, Ports ports)
    : m_context(std::move(context)), m_ports(ports), m_clock(m_context->clock()) {}

TimerSource::~TimerSource() = default;

double TimerSource::minutes(std::string_view name, double fallback) const {
    return wholeOption(m_context->preference(name), fallback, kShortestPlanMinutes, kLongestPlanMinutes) * 60;
}

TimerMachine TimerSource::machine() const {
    FocusPlan plan;
    plan.focus = minutes("focusMinutes", 25);
    plan.shortBreak = minutes("shortBreakMinutes", 5);
    plan.longBreak = minutes("longBreakMinutes", 15);
    plan.sessionsPerCycle =
        static_cast<std::int64_t>(wholeOption(m_context->preference("sessionsPerCycle"), 4, 1, kMostSessions));
    // Made anew at every step, so a change of the system's zone is seen at once.
    return TimerMachine{plan, Calendar::current()};
}

void TimerSource::start() {
    // Nothing stored, or a form that no longer reads: a new state, written at the first refresh.
    if (auto stored = m_context->load<TimerState>(kStateKey)) m_state = std::move(*stored);
    m_deadline.emplace(m_ports.scheduler);
    refresh();
    m_events = m_ports.events.subscribe([this](SystemEvent event) {
        if (event == SystemEvent::woke || event == SystemEvent::clockChanged) refresh();
    });
}

void TimerSource::stop() {
    m_deadline.reset();
    m_events.cancel();
}

void TimerSource::refresh() {
    const double now = m_clock.now();
    const TimerMachine rules = machine();
    m_state = rules.advance(std::move(m_state), now);
    settle(rules, now);
}

void TimerSource::perform(const std::string& actionID, const std::string&, const std::optional<std::string>& input) {
    std::optional<TimerCommand> command;
    if (actionID == "custom") {
        if (!input) return;
        const auto parsed = TimerInput::parse(*input);
        command = parsed.ok() ? commandFor(parsed.value()) : TimerCommand::notice(failureNotice(parsed.error()));
    } else {
        command = TimerPresenter::command(actionID);
    }
    if (!command) return;
    const double now = m_clock.now();
    const TimerMachine rules = machine();
    m_state = rules.apply(*command, std::move(m_state), now);
    settle(rules, now);
}

void TimerSource::settle(const TimerMachine& rules, double now) {
    m_context->save(m_state, kStateKey);
    m_context->show(kCardKey, TimerPresenter{rules, {}}.vesk(m_state, now));
    schedule(rules, now);
}

void TimerSource::schedule(const TimerMachine& rules, double now) {
    if (!m_deadline) return;
    m_deadline->cancel();
    const auto deadline = rules.nextDeadline(m_state, now);
    if (!deadline) return;
    // The scheduler never wakes early and counts through sleep; it wakes as soon after the
    // deadline as it can, well within the lateness a countdown's end allows.
    m_deadline->schedule(std::max(0.0, *deadline - now), [this] { refresh(); });
}

}  // namespace nimbril
