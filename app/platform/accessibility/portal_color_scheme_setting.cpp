#include "app/platform/accessibility/portal_color_scheme_setting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace nimbril {

namespace {

const QString kSchemeService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kSchemePath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSchemeInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kSchemeSpace = QStringLiteral("org.freedesktop.appearance");
const QString kSchemeKey = QStringLiteral("color-scheme");

QVariant unwrappedScheme(QVariant value) {
    for (int depth = 0; depth < 3 && value.userType() == qMetaTypeId<QDBusVariant>(); ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

}  // namespace

PortalColorSchemeSetting::PortalColorSchemeSetting(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.connect(kSchemeService, kSchemePath, kSchemeInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QVariant)));
    read();
}

std::optional<bool> PortalColorSchemeSetting::isDark(const QVariant& value) {
    const QVariant inner = unwrappedScheme(value);
    if (inner.userType() != QMetaType::UInt) return std::nullopt;
    return inner.toUInt() == 1;
}

void PortalColorSchemeSetting::read() {
    // Read is answered asynchronously so a slow or missing portal never holds up start-up.
    QDBusMessage call =
        QDBusMessage::createMethodCall(kSchemeService, kSchemePath, kSchemeInterface, QStringLiteral("Read"));
    call << kSchemeSpace << kSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QVariant> reply = *finished;
        if (reply.isError()) return;
        if (const auto dark = isDark(reply.value())) apply(*dark);
    });
}

void PortalColorSchemeSetting::settingChanged(const QString& space, const QString& key, const QVariant& value) {
    if (space != kSchemeSpace || key != kSchemeKey) return;
    if (const auto dark = isDark(value)) apply(*dark);
}

void PortalColorSchemeSetting::apply(bool dark) {
    if (dark == m_dark) return;
    m_dark = dark;
    if (m_changed) m_changed(dark);
}

}  // namespace nimbril
