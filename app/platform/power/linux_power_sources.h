#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include "app/platform/power/power_sources.h"

namespace nimbril {

// The computer's power on Linux, on the thread that makes it. UPower on the system bus when it
// answers: its devices are read once at start and then followed through their PropertiesChanged
// and the DeviceAdded and DeviceRemoved signals. Without UPower, the kernel's power-supply class,
// read every 30 seconds. Power saving is the power-profiles service's "power-saver".
class LinuxPowerSources final : public QObject, protected QDBusContext, public PowerSources {
    Q_OBJECT
public:
    static constexpr int kPollMilliseconds = 30'000;

    explicit LinuxPowerSources(QDBusConnection systemBus, std::filesystem::path supplies = "/sys/class/power_supply",
                               QObject* parent = nullptr);

    std::vector<nlohmann::json> descriptions() override;
    bool isLowPowerMode() override { return m_lowPower; }

    // Whether UPower answered; otherwise the kernel's files are polled.
    bool usesUPower() const { return m_usesUPower; }

private slots:
    void deviceChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void devicesChanged();

private:
    bool enumerate();
    void poll();

    QDBusConnection m_bus;
    std::filesystem::path m_supplies;
    bool m_usesUPower = false;
    bool m_lowPower = false;
    std::map<QString, QVariantMap> m_devices;  // UPower's devices by object path
    std::vector<nlohmann::json> m_polled;
    QTimer m_poll;
};

}  // namespace nimbril
