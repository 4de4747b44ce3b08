#include "app/platform/system_events/logind_watch.h"

#include "app/platform/log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDBusObjectPath>

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.platform";
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kLockedHint = QStringLiteral("LockedHint");
const QString kActive = QStringLiteral("Active");

}  // namespace

LogindWatch::LogindWatch(QDBusConnection systemBus, QObject* parent) : QObject(parent), m_bus(std::move(systemBus)) {
    if (!m_bus.isConnected()) {
        logInfo(kCategory, "The system bus is not reachable: no wake, lock or session events");
        return;
    }
    m_bus.connect(kService, kManagerPath, kManager, QStringLiteral("PrepareForSleep"), this,
                  SLOT(prepareForSleep(bool)));
    findSession();
}

void LogindWatch::prepareForSleep(bool starting) {
    if (!starting) emit woke();
}

void LogindWatch::lockRequested() { emit lockedChanged(true); }

void LogindWatch::unlockRequested() { emit lockedChanged(false); }

void LogindWatch::findSession() {
    // "auto" is the caller's own session, or the person's graphical one when the caller has none.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kManagerPath, kManager, QStringLiteral("GetSession"));
    call << QStringLiteral("auto");
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError()) {
            const bool missing = reply.error().type() == QDBusError::ServiceUnknown;
            logInfo(kCategory, missing ? "logind is not running: no wake, lock or session events"
                                       : "logind knows no session of this application: no lock or session events");
            return;
        }
        followSession(reply.value().path());
    });
}

void LogindWatch::followSession(const QString& path) {
    m_sessionPath = path;
    m_bus.connect(kService, path, kSession, QStringLiteral("Lock"), this, SLOT(lockRequested()));
    m_bus.connect(kService, path, kSession, QStringLiteral("Unlock"), this, SLOT(unlockRequested()));
    m_bus.connect(kService, path, kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    // A session locked before the application started is locked from the start.
    readProperty(kLockedHint);
}

void LogindWatch::sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                           const QStringList& invalidated) {
    if (interface != kSession) return;
    for (const QString& name : {kLockedHint, kActive}) {
        if (changed.contains(name))
            propertyRead(name, changed.value(name));
        else if (invalidated.contains(name))
            readProperty(name);
    }
}

void LogindWatch::readProperty(const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, m_sessionPath, kProperties, QStringLiteral("Get"));
    call << kSession << name;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, name](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        if (!reply.isError()) propertyRead(name, reply.value().variant());
    });
}

void LogindWatch::propertyRead(const QString& name, const QVariant& value) {
    if (value.typeId() != QMetaType::Bool) return;
    if (name == kLockedHint) emit lockedChanged(value.toBool());
    if (name == kActive) emit activeChanged(value.toBool());
}

}  // namespace nimbril
