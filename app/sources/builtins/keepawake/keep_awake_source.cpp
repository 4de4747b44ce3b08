#include "app/sources/builtins/keepawake/keep_awake_source.h"

#include <algorithm>
#include <cmath>

#include "app/platform/power/power_sources.h"
#include "app/platform/power/wake_holding.h"
#include "app/platform/system_events/system_events.h"
#include "app/platform/system_load/system_load.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/battery/battery_source.h"
#include "app/sources/builtins/keepawake/keep_awake_presenter.h"
#include "app/base/finite_decimal.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

namespace nimbril {
namespace {

constexpr double kDefaultFloorPercent = 10;

}  // namespace

const SourceDescriptor& KeepAwakeSource::descriptor() { return BuiltinDescriptors::keepAwake(); }

SourceType KeepAwakeSource::type() {
    return sourceOver<KeepAwakeSource>(descriptor(), [](const SourceServices& services, const SourceSupplies&) {
        return Ports{.wake = services.wake,
                     .power = services.power,
                     .load = services.load,
                     .scheduler = services.scheduler,
                     .events = services.events};
    });
}

KeepAwakeSource::KeepAwakeSource(std::shared_ptr<SourceContext> context, Ports ports)
    : m_context(std::move(context)), m_ports(ports) {}

KeepAwakeSource::~KeepAwakeSource() = default;

std::string KeepAwakeSource::failureNotice(KeepAwakeInput::Failure failure) {
    switch (failure) {
        case KeepAwakeInput::Failure::zero:
            return "Enter a time longer than zero.";
        case KeepAwakeInput::Failure::tooLong:
            return "Up to 24 hours. For longer, turn it on with no limit.";
        case KeepAwakeInput::Failure::unreadable:
            break;
    }
    return "Not a time. Try 2h, 90m or 6pm.";
}

void KeepAwakeSource::start() {
    m_deadline.emplace(m_ports.scheduler);
    m_state = m_context->load<KeepAwakeState>(kStateKey);
    // Keep-awake does not outlive a restart of the computer; without a boot time it is trusted.
    if (m_state) {
        if (const auto boot = m_ports.load.bootTime(); boot && m_state->since < *boot) m_state.reset();
    }
    refresh();
    m_events = m_ports.events.subscribe([this](SystemEvent event) {
        if (event == SystemEvent::woke || event == SystemEvent::clockChanged) refresh();
    });
}

void KeepAwakeSource::stop() {
    m_deadline.reset();
    m_ports.wake.release();
    watchBattery(false);
    m_events.cancel();
}

void KeepAwakeSource::refresh() {
    const double now = m_context->clock().now();
    m_state = KeepAwakeState::current(m_state, now);
    commit(now);
}

void KeepAwakeSource::perform(const std::string& actionID, const std::string&,
                              const std::optional<std::string>& input) {
    const double now = m_context->clock().now();
    std::optional<KeepAwakeCommand> command;
    if (actionID == "custom") {
        if (!input) return;
        const auto parsed = KeepAwakeInput::parse(*input, now, Calendar::current());
        if (!parsed.ok()) {
            m_notice = failureNotice(parsed.error());
            commit(now);
            return;
        }
        command = parsed.value();
    } else {
        command = KeepAwakePresenter::command(actionID);
    }
    if (!command) return;
    m_notice.reset();
    const bool wasOff = !m_state;
    m_state = KeepAwakeState::apply(*command, m_state, now);
    if (wasOff && m_state) m_startedUnderFloor = isUnderFloor();
    commit(now);
}

void KeepAwakeSource::commit(double now) {
    if (m_state) {
        if (!m_ports.wake.hold(m_context->flag("screen").value_or(true))) {
            m_state.reset();
            m_notice = "The system didn’t let it keep the computer awake.";
        }
    } else {
        m_ports.wake.release();
    }
    m_context->save(m_state, kStateKey);
    m_context->show(kCardKey, KeepAwakePresenter{Calendar::current(), {}}.vesk(m_state, m_notice, now));
    schedule(now);
    watchBattery(m_state.has_value());
}

void KeepAwakeSource::schedule(double now) {
    if (!m_deadline) return;
    m_deadline->cancel();
    if (!m_state || !m_state->until) return;
    // The scheduler counts through sleep and never wakes early.
    m_deadline->schedule(std::max(*m_state->until - now, 0.0), [this] { refresh(); });
}

void KeepAwakeSource::watchBattery(bool on) {
    if (!on) {
        m_power.cancel();
        m_watchingBattery = false;
    } else if (!m_watchingBattery) {
        m_power = m_ports.power.subscribe([this](PowerChange) { powerChanged(); });
        m_watchingBattery = true;
    }
}

bool KeepAwakeSource::isUnderFloor() const {
    const auto choice = m_context->preference("battery");
    double floor = kDefaultFloorPercent;
    if (const auto* text = choice ? std::get_if<std::string>(&*choice) : nullptr) {
        if (const auto percent = finiteDecimal(*text)) floor = *percent;
    }
    if (!(floor > 0)) return false;
    const auto reading = BatterySource::read(m_ports.power);
    return reading && !reading->isPluggedIn && reading->level * 100 <= floor;
}

void KeepAwakeSource::powerChanged() {
    if (!m_state || m_startedUnderFloor || !isUnderFloor()) return;
    const auto reading = BatterySource::read(m_ports.power);
    if (!reading) return;
    m_state.reset();
    m_notice = "Turned off at " + std::to_string(static_cast<int>(std::round(reading->level * 100))) + "% battery";
    commit(m_context->clock().now());
}

}  // namespace nimbril
