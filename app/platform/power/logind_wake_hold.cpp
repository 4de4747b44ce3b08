#include "app/platform/power/logind_wake_hold.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QVariantMap>

#include "app/platform/log.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.sources";
constexpr int kCallTimeout = 3000;
// The portal's inhibit flags: suspend (4) and idle (8).
constexpr std::uint32_t kSuspendAndIdle = 4 | 8;

QDBusMessage call(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, kCallTimeout);
}

}  // namespace

LogindWakeHold::LogindWakeHold(QDBusConnection systemBus, QDBusConnection sessionBus)
    : m_system(std::move(systemBus)), m_session(std::move(sessionBus)) {}

LogindWakeHold::~LogindWakeHold() { release(); }

bool LogindWakeHold::hold(bool screen) {
    if (m_holdsScreen == screen) return true;
    release();
    const QDBusReply<QDBusUnixFileDescriptor> reply =
        call(m_system, QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
             QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"),
             {screen ? QStringLiteral("sleep:idle") : QStringLiteral("sleep"), QString::fromLatin1(kWho),
              QString::fromLatin1(kWhy), QStringLiteral("block")});
    if (!reply.isValid() || !reply.value().isValid()) {
        logError(kCategory, "Keep Awake couldn't hold the computer awake: -1");
        return false;
    }
    m_inhibitor = reply.value();
    m_holdsScreen = screen;
    if (screen) keepScreenOn();
    return true;
}

void LogindWakeHold::release() {
    letScreenSleep();
    // The last copy of the descriptor closes it, and logind lets go.
    m_inhibitor = QDBusUnixFileDescriptor();
    m_holdsScreen.reset();
}

void LogindWakeHold::keepScreenOn() {
    const QDBusReply<QDBusObjectPath> portal = call(
        m_session, QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"),
        {QString(), kSuspendAndIdle, QVariantMap{{QStringLiteral("reason"), QString::fromLatin1(kWhy)}}});
    if (portal.isValid()) {
        m_portalRequest = portal.value().path();
        return;
    }
    const QDBusReply<uint> cookie =
        call(m_session, QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
             QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"),
             {QString::fromLatin1(kWho), QString::fromLatin1(kWhy)});
    if (cookie.isValid())
        m_screenSaverCookie = cookie.value();
    else
        logWarning(kCategory, "Keep Awake holds the computer awake, but the desktop may still turn the screen off");
}

void LogindWakeHold::letScreenSleep() {
    if (!m_portalRequest.isEmpty()) {
        call(m_session, QStringLiteral("org.freedesktop.portal.Desktop"), m_portalRequest,
             QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close"), {});
        m_portalRequest.clear();
    }
    if (m_screenSaverCookie) {
        call(m_session, QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
             QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("UnInhibit"), {*m_screenSaverCookie});
        m_screenSaverCookie.reset();
    }
}

}  // namespace nimbril
