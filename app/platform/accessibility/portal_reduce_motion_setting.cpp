#include "app/platform/accessibility/portal_reduce_motion_setting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace nimbril {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kSpace = QStringLiteral("org.gnome.desktop.interface");
const QString kKey = QStringLiteral("enable-animations");

QVariant unwrapped(QVariant value) {
    for (int depth = 0; depth < 3 && value.userType() == qMetaTypeId<QDBusVariant>(); ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

}  // namespace

PortalReduceMotionSetting::PortalReduceMotionSetting(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QVariant)));
    read();
}

std::optional<bool> PortalReduceMotionSetting::reducesMotion(const QVariant& value) {
    const QVariant inner = unwrapped(value);
    if (inner.userType() != QMetaType::Bool) return std::nullopt;
    return !inner.toBool();
}

void PortalReduceMotionSetting::read() {
    // Read is answered asynchronously so a slow or missing portal never holds up start-up.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << kSpace << kKey;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QVariant> reply = *finished;
        if (reply.isError()) return;
        if (const auto on = reducesMotion(reply.value())) apply(*on);
    });
}

void PortalReduceMotionSetting::settingChanged(const QString& space, const QString& key, const QVariant& value) {
    if (space != kSpace || key != kKey) return;
    if (const auto on = reducesMotion(value)) apply(*on);
}

void PortalReduceMotionSetting::apply(bool on) {
    if (on == m_on) return;
    m_on = on;
    if (m_changed) m_changed(on);
}

}  // namespace nimbril
