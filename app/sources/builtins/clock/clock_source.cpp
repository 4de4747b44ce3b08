#include "app/sources/builtins/clock/clock_source.h"

#include <algorithm>

#include "app/base/text_trim.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/source_services.h"
#include "app/sources/builtins/clock/clock_presenter.h"

namespace nimbril {

const SourceDescriptor& ClockSource::descriptor() { return BuiltinDescriptors::clock(); }

SourceType ClockSource::type() {
    return sourceOver<ClockSource>(descriptor(), [](const SourceServices& services, const SourceSupplies&) {
        return Ports{.scheduler = services.scheduler, .events = services.events};
    });
}

ClockSource::ClockSource(std::shared_ptr<SourceContext> context, Ports ports)
    : m_context(std::move(context)), m_ports(ports) {}

ClockSource::~ClockSource() = default;

std::vector<ClockPlaces::Resolution> ClockSource::resolutions(const std::optional<std::string>& text,
                                                              std::string_view localZone) {
    auto list = ClockPlaces::resolveList(trimmedWhiteSpace(text.value_or("")), localZone);
    if (list.empty()) list.push_back(ClockPlaces::place(localZone));
    return list;
}

std::string ClockSource::key(const ClockPlaces::Resolution& resolution) {
    if (const auto* place = std::get_if<ClockPlaces::Place>(&resolution)) return ClockPlaces::slug(place->title);
    return "unknown-" + ClockPlaces::slug(std::get<ClockPlaces::Unknown>(resolution).text);
}

void ClockSource::start() {
    m_running = true;
    m_wakeup.emplace(m_ports.scheduler);
    emit();
    m_events = m_ports.events.subscribe([this](SystemEvent event) {
        if (event == SystemEvent::woke || event == SystemEvent::timeZoneChanged) emit();
    });
}

void ClockSource::stop() {
    m_running = false;
    m_wakeup.reset();
    m_events.cancel();
}

void ClockSource::emit() {
    if (!m_running) return;
    const double now = m_context->clock().now();
    // Read anew each time: the platform keeps ICU's default zone in step with the system's.
    const std::string local = ClockPlaces::localZoneID();
    const auto option = m_context->preference("places");
    const std::string* text = option ? std::get_if<std::string>(&*option) : nullptr;
    const auto list = resolutions(text ? std::optional<std::string>(*text) : std::nullopt, local);

    std::vector<std::string> keys;
    for (const auto& resolution : list) keys.push_back(key(resolution));
    if (keys != m_shownKeys) {
        m_context->removeAll();
        m_shownKeys = keys;
    }
    const ClockPresenter presenter{local, {}};
    std::vector<ClockPlaces::Place> places;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (const auto* place = std::get_if<ClockPlaces::Place>(&list[i])) {
            places.push_back(*place);
            m_context->show(keys[i], presenter.vesk(*place, now));
        } else {
            m_context->show(keys[i], presenter.unknown(std::get<ClockPlaces::Unknown>(list[i]).text));
        }
    }

    if (!m_wakeup) return;
    m_wakeup->cancel();
    const auto next = presenter.nextChange(places, now);
    if (!next) return;
    m_wakeup->schedule(std::max(kShortestWait, *next - now), [this] { emit(); });
}

}  // namespace nimbril
