#include "app/sources/builtins/battery/battery_source.h"

#include <algorithm>

#include "app/platform/destinations/system_destinations.h"
#include "app/sources/builtin_descriptors.h"
#include "app/base/finite_decimal.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

namespace nimbril {

const SourceDescriptor& BatterySource::descriptor() { return BuiltinDescriptors::battery(); }

SourceType BatterySource::type() {
    return sourceOver<BatterySource>(descriptor(), [](const SourceServices& services, const SourceSupplies&) {
        return Ports{.power = services.power, .scheduler = services.scheduler, .destinations = services.destinations};
    });
}

BatterySource::BatterySource(std::shared_ptr<SourceContext> context, Ports ports)
    : m_context(std::move(context)), m_ports(ports) {}

BatterySource::~BatterySource() = default;

std::optional<BatteryReading> BatterySource::read(PowerSources& power) {
    for (const nlohmann::json& description : power.descriptions()) {
        auto reading = BatteryReading::parse(description);
        if (!reading) continue;
        if (!reading->isLowPowerMode) reading->isLowPowerMode = power.isLowPowerMode();
        return reading;
    }
    return std::nullopt;
}

double BatterySource::lowThreshold(const std::optional<PreferenceValue>& value) {
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    const auto percent = text ? finiteDecimal(*text) : std::nullopt;
    const double low = percent ? std::min(*percent / 100, 0.5) : 0.2;
    return std::max(low, 0.1);
}

void BatterySource::start() {
    const auto reading = read(m_ports.power);
    if (!reading) return;
    m_settle.emplace(m_ports.scheduler);
    applyThresholds();
    render(m_monitor.ingest(*reading, m_context->clock().now()));
    m_changes = m_ports.power.subscribe([this](PowerChange) { update(); });
}

void BatterySource::stop() {
    m_changes.cancel();
    m_settle.reset();
}

void BatterySource::perform(const std::string& actionID, const std::string&, const std::optional<std::string>&) {
    if (actionID == "settings") m_ports.destinations.open(SettingsPlaces::kPower);
}

void BatterySource::preferenceChanged(const std::string&) {
    applyThresholds();
    update();
}

void BatterySource::applyThresholds() {
    m_monitor.lowThreshold = lowThreshold(m_context->preference("lowLevel"));
    m_monitor.criticalThreshold = 0.1;
}

void BatterySource::update() {
    if (const auto reading = read(m_ports.power)) render(m_monitor.ingest(*reading, m_context->clock().now()));
}

void BatterySource::render(const BatteryMonitor::Output& output) {
    if (output.rearm) {
        m_context->remove(BatteryMonitor::kCardKey);
        m_lastDraft.reset();
    }
    if (output.draft != m_lastDraft) {
        m_lastDraft = output.draft;
        m_context->show(output.draft);
    }
    if (!output.settleAt || !m_settle) return;
    const double wait = std::max(*output.settleAt - m_context->clock().now(), 0.0) + kSettleSlack;
    m_settle->schedule(wait, [this] {
        if (const auto settled = m_monitor.settle(m_context->clock().now())) render(*settled);
    });
}

}  // namespace nimbril
