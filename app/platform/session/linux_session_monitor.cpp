#include "app/platform/session/linux_session_monitor.h"

#include "app/platform/log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <array>

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.platform";
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kActiveProfile = QStringLiteral("ActiveProfile");

struct PowerService {
    QString name;
    QString path;
    QString interface;
};

// The service's current name first; Debian 12 still ships the older one.
const std::array<PowerService, 2> kPowerServices{{
    {QStringLiteral("org.freedesktop.UPower.PowerProfiles"), QStringLiteral("/org/freedesktop/UPower/PowerProfiles"),
     QStringLiteral("org.freedesktop.UPower.PowerProfiles")},
    {QStringLiteral("net.hadess.PowerProfiles"), QStringLiteral("/net/hadess/PowerProfiles"),
     QStringLiteral("net.hadess.PowerProfiles")},
}};

}  // namespace

LinuxSessionMonitor::LinuxSessionMonitor(SystemEvents& events, QDBusConnection systemBus, QObject* parent)
    : QObject(parent), m_bus(std::move(systemBus)) {
    m_events = events.subscribe([this](SystemEvent event) {
        if (event == SystemEvent::screensAsleep || event == SystemEvent::screensAwake)
            reportScreenSaver(event == SystemEvent::screensAsleep);
        else if (event == SystemEvent::locked || event == SystemEvent::unlocked)
            reportLocked(event == SystemEvent::locked);
        else if (event == SystemEvent::sessionActive || event == SystemEvent::sessionInactive)
            reportSessionActive(event == SystemEvent::sessionActive);
        else if (event == SystemEvent::woke)
            reportSleeping(false);
    });
    if (!m_bus.isConnected()) {
        logInfo(kCategory, "The system bus is not reachable: no sleep or power-saving reports");
        return;
    }
    m_bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                  QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                  SLOT(prepareForSleep(bool)));
    for (const PowerService& service : kPowerServices) {
        m_bus.connect(service.name, service.path, kProperties, QStringLiteral("PropertiesChanged"), this,
                      SLOT(powerPropertiesChanged(QString, QVariantMap, QStringList)));
        readPowerProfile(service.name, service.path, service.interface);
    }
}

void LinuxSessionMonitor::prepareForSleep(bool starting) { reportSleeping(starting); }

void LinuxSessionMonitor::powerPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                 const QStringList& invalidated) {
    for (const PowerService& service : kPowerServices) {
        if (interface != service.interface) continue;
        if (changed.contains(kActiveProfile))
            reportPowerProfile(changed.value(kActiveProfile).toString().toStdString());
        else if (invalidated.contains(kActiveProfile))
            readPowerProfile(service.name, service.path, service.interface);
    }
}

void LinuxSessionMonitor::readPowerProfile(const QString& service, const QString& path, const QString& interface) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, kProperties, QStringLiteral("Get"));
    call << interface << kActiveProfile;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        // No service: the machine is taken to be on ordinary power.
        if (!reply.isError()) reportPowerProfile(reply.value().variant().toString().toStdString());
    });
}

}  // namespace nimbril
