#include "app/platform/power/linux_power_sources.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

#include "app/platform/log.h"
#include "app/platform/power/power_description.h"
#include "app/platform/power/power_profile_watch.h"
#include "app/platform/power/sysfs_power_supplies.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.platform";
const QString kService = QStringLiteral("org.freedesktop.UPower");
const QString kPath = QStringLiteral("/org/freedesktop/UPower");
const QString kManager = QStringLiteral("org.freedesktop.UPower");
const QString kDevice = QStringLiteral("org.freedesktop.UPower.Device");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// UPower answers at once or not at all; start-up must not hang on it.
constexpr int kCallTimeout = 3000;

// UPower's device types and battery states.
constexpr uint kLinePower = 1;
constexpr uint kBattery = 2;
constexpr uint kCharging = 1;
constexpr uint kFullyCharged = 4;
constexpr uint kPendingCharge = 5;

QDBusMessage call(const QDBusConnection& bus, const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, kCallTimeout);
}

}  // namespace

LinuxPowerSources::LinuxPowerSources(QDBusConnection systemBus, std::filesystem::path supplies, QObject* parent)
    : QObject(parent), m_bus(std::move(systemBus)), m_supplies(std::move(supplies)) {
    auto* profiles = new PowerProfileWatch(m_bus, this);
    connect(profiles, &PowerProfileWatch::profileChanged, this, [this](const QString& profile) {
        const bool lowPower = profile == QLatin1String(PowerProfileWatch::kPowerSaver);
        if (lowPower == m_lowPower) return;
        m_lowPower = lowPower;
        announce(PowerChange::lowPowerMode);
    });

    m_usesUPower = m_bus.isConnected() && enumerate();
    if (m_usesUPower) {
        m_bus.connect(kService, kPath, kManager, QStringLiteral("DeviceAdded"), this, SLOT(devicesChanged()));
        m_bus.connect(kService, kPath, kManager, QStringLiteral("DeviceRemoved"), this, SLOT(devicesChanged()));
        return;
    }
    logInfo(kCategory, "UPower is not answering: the battery is read from the kernel every 30 seconds");
    m_polled = readPowerSupplies(m_supplies);
    m_poll.setInterval(kPollMilliseconds);
    connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
    m_poll.start();
}

bool LinuxPowerSources::enumerate() {
    const QDBusReply<QList<QDBusObjectPath>> paths =
        call(m_bus, kPath, kManager, QStringLiteral("EnumerateDevices"), {});
    if (!paths.isValid()) return false;
    for (const auto& [path, properties] : m_devices)
        m_bus.disconnect(kService, path, kProperties, QStringLiteral("PropertiesChanged"), this,
                         SLOT(deviceChanged(QString, QVariantMap, QStringList)));
    m_devices.clear();
    for (const QDBusObjectPath& device : paths.value()) {
        const QString path = device.path();
        m_bus.connect(kService, path, kProperties, QStringLiteral("PropertiesChanged"), this,
                      SLOT(deviceChanged(QString, QVariantMap, QStringList)));
        const QDBusReply<QVariantMap> properties = call(m_bus, path, kProperties, QStringLiteral("GetAll"), {kDevice});
        // A device that went between the two calls is left out.
        if (properties.isValid()) m_devices[path] = properties.value();
    }
    return true;
}

void LinuxPowerSources::deviceChanged(const QString& interface, const QVariantMap& changed,
                                      const QStringList& invalidated) {
    if (interface != kDevice || !calledFromDBus()) return;
    const auto device = m_devices.find(message().path());
    if (device == m_devices.end()) return;
    for (auto value = changed.begin(); value != changed.end(); ++value) device->second[value.key()] = value.value();
    if (!invalidated.isEmpty()) {
        const QDBusReply<QVariantMap> properties =
            call(m_bus, device->first, kProperties, QStringLiteral("GetAll"), {kDevice});
        if (properties.isValid()) device->second = properties.value();
    }
    announce(PowerChange::sources);
}

void LinuxPowerSources::devicesChanged() {
    if (enumerate()) announce(PowerChange::sources);
}

void LinuxPowerSources::poll() {
    auto now = readPowerSupplies(m_supplies);
    if (now == m_polled) return;
    m_polled = std::move(now);
    announce(PowerChange::sources);
}

std::vector<nlohmann::json> LinuxPowerSources::descriptions() {
    if (!m_usesUPower) return m_polled;
    bool hasLinePower = false;
    bool online = false;
    for (const auto& [path, properties] : m_devices) {
        if (properties.value(QStringLiteral("Type")).toUInt() != kLinePower) continue;
        hasLinePower = true;
        online = online || properties.value(QStringLiteral("Online")).toBool();
    }
    std::vector<nlohmann::json> list;
    for (const auto& [path, properties] : m_devices) {
        if (properties.value(QStringLiteral("Type")).toUInt() != kBattery ||
            !properties.value(QStringLiteral("PowerSupply")).toBool())
            continue;
        const uint state = properties.value(QStringLiteral("State")).toUInt();
        BatteryFacts facts;
        facts.present = properties.value(QStringLiteral("IsPresent"), true).toBool();
        bool isNumber = false;
        facts.percentage = properties.value(QStringLiteral("Percentage")).toDouble(&isNumber);
        if (!isNumber) facts.percentage = std::numeric_limits<double>::quiet_NaN();
        facts.charging = state == kCharging;
        facts.charged = state == kFullyCharged;
        // Without a line-power device the battery's own state tells whether the adapter is in.
        facts.onLinePower =
            hasLinePower ? online : state == kCharging || state == kFullyCharged || state == kPendingCharge;
        facts.secondsToEmpty = properties.value(QStringLiteral("TimeToEmpty")).toDouble();
        facts.secondsToFull = properties.value(QStringLiteral("TimeToFull")).toDouble();
        list.push_back(powerDescription(facts));
    }
    return list;
}

}  // namespace nimbril
