#include "app/platform/system_events/screen_saver_watch.h"

#include "app/platform/log.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <memory>

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.platform";
const QStringList kNames{QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver")};

}  // namespace

ScreenSaverWatch::ScreenSaverWatch(QDBusConnection sessionBus, QObject* parent)
    : QObject(parent), m_bus(std::move(sessionBus)) {
    if (!m_bus.isConnected()) {
        logInfo(kCategory, "The session bus is not reachable: no screen saver events");
        return;
    }
    // Any object path: desktops differ in where they put it.
    for (const QString& name : kNames)
        m_bus.connect(name, QString(), name, QStringLiteral("ActiveChanged"), this, SLOT(screenSaverChanged(bool)));

    auto answers = std::make_shared<int>(0);
    auto owned = std::make_shared<bool>(false);
    for (const QString& name : kNames) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
        call << name;
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [answers, owned](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusPendingReply<bool> reply = *finished;
            *owned = *owned || (!reply.isError() && reply.value());
            if (++*answers == static_cast<int>(kNames.size()) && !*owned)
                logInfo(kCategory, "No screen saver on the session bus: no screen sleep events until one appears");
        });
    }
}

void ScreenSaverWatch::screenSaverChanged(bool active) { emit activeChanged(active); }

}  // namespace nimbril
