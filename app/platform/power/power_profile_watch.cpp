#include "app/platform/power/power_profile_watch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <array>

namespace nimbril {
namespace {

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

PowerProfileWatch::PowerProfileWatch(QDBusConnection systemBus, QObject* parent)
    : QObject(parent), m_bus(std::move(systemBus)) {
    if (!m_bus.isConnected()) return;
    for (const PowerService& service : kPowerServices) {
        m_bus.connect(service.name, service.path, kProperties, QStringLiteral("PropertiesChanged"), this,
                      SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        read(service.name, service.path, service.interface);
    }
}

void PowerProfileWatch::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                          const QStringList& invalidated) {
    for (const PowerService& service : kPowerServices) {
        if (interface != service.interface) continue;
        if (changed.contains(kActiveProfile))
            emit profileChanged(changed.value(kActiveProfile).toString());
        else if (invalidated.contains(kActiveProfile))
            read(service.name, service.path, service.interface);
    }
}

void PowerProfileWatch::read(const QString& service, const QString& path, const QString& interface) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, kProperties, QStringLiteral("Get"));
    call << interface << kActiveProfile;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        // No service: the machine is taken to be on ordinary power.
        if (!reply.isError()) emit profileChanged(reply.value().variant().toString());
    });
}

}  // namespace nimbril
