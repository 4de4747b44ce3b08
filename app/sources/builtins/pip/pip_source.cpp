#include "app/sources/builtins/pip/pip_source.h"

#include <algorithm>

#include "app/platform/system_events/system_events.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

namespace nimbril {

const SourceDescriptor& PipSource::descriptor() { return BuiltinDescriptors::pip(); }

SourceType PipSource::type() {
    return sourceOver<PipSource>(descriptor(), [](const SourceServices& services, const SourceSupplies&) {
        return Ports{.scheduler = services.scheduler, .events = services.events};
    });
}

PipSource::PipSource(std::shared_ptr<SourceContext> context, Ports ports, std::optional<Calendar> calendar)
    : m_context(std::move(context)),
      m_ports(ports),
      m_calendar(std::move(calendar)),
      m_others(*m_context, ports.scheduler, [this](const std::vector<VeskPtr>& others) { update(others); }) {}

PipSource::~PipSource() = default;

void PipSource::start() {
    m_running = true;
    m_wake.emplace(m_ports.scheduler);
    // The next wake-up was planned on the old wall clock.
    m_events = m_ports.events.subscribe([this](SystemEvent event) {
        if (event == SystemEvent::timeZoneChanged || event == SystemEvent::clockChanged || event == SystemEvent::woke ||
            event == SystemEvent::dayChanged)
            update(m_context->others());
    });
    m_others.start();
}

void PipSource::stop() {
    m_running = false;
    m_events.cancel();
    m_others.stop();
    m_wake.reset();
}

void PipSource::perform(const std::string& actionID, const std::string&, const std::optional<std::string>&) {
    if (actionID != kPetAction) return;
    m_lovedUntil = m_context->clock().now() + PipMoodRules::kLoveFor;
    update(m_context->others());
}

void PipSource::preferenceChanged(const std::string&) { update(m_context->others()); }

Calendar PipSource::calendar() const { return m_calendar ? *m_calendar : Calendar::current(); }

PipSource::Persona PipSource::persona() const {
    return Persona::read([this](std::string_view name) { return m_context->preference(name); });
}

ShownVesk PipSource::card(Mood mood, const Persona& persona) {
    ShownVesk shown;
    shown.title = persona.name;
    shown.subtitle = std::string(voiceLine(persona.voice, mood));
    shown.icon = persona.icon(mood);
    shown.content = messageStatContent();
    shown.actions = {VeskAction::button(std::string(kPetAction), "Pet", VeskAction::Role::Default, "hand.wave.fill")};
    return shown;
}

void PipSource::update(const std::vector<VeskPtr>& others) {
    if (!m_running) return;
    const double now = m_context->clock().now();
    if (PipMoodRules::finishesList(others, m_leftOnLists)) m_finishedListAt = now;
    const auto outcome = PipMoodRules::mood(others, now, m_lovedUntil, m_finishedListAt, calendar());
    const Persona current = persona();
    if (!m_shown || m_shown->first != outcome.mood || !(m_shown->second == current)) {
        m_shown.emplace(outcome.mood, current);
        m_context->show(std::string(kCardKey), card(outcome.mood, current));
    }
    schedule(outcome.next);
}

void PipSource::schedule(std::optional<double> next) {
    if (!m_wake) return;
    m_wake->cancel();
    if (!next) return;
    const double delay = std::max(*next - m_context->clock().now(), kLeastWait);
    // The task goes with m_wake, so it never outlives the source.
    m_wake->schedule(delay, [this] { update(m_context->others()); });
}

}  // namespace nimbril
