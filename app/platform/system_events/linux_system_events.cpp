#include "app/platform/system_events/linux_system_events.h"

#include "app/platform/system_events/clock_change_watch.h"
#include "app/platform/system_events/host_time_zone.h"
#include "app/platform/system_events/logind_watch.h"
#include "app/platform/system_events/screen_saver_watch.h"
#include "app/platform/system_events/time_zone_watch.h"

#include <QDBusConnection>

#include <atomic>

namespace nimbril {
namespace {

QDBusConnection busAt(const std::string& address, QDBusConnection::BusType standard, const QString& name) {
    if (address.empty())
        return standard == QDBusConnection::SystemBus ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(QString::fromStdString(address), name);
}

QString connectionPrefix() {
    static std::atomic<int> made{0};
    return QStringLiteral("nimbril-system-events-%1-").arg(++made);
}

}  // namespace

LinuxSystemEvents::LinuxSystemEvents(const Clock& clock, Scheduler& scheduler, Options options, QObject* parent)
    : QObject(parent), SystemEventFeed(clock, scheduler, adoptHostTimeZone), m_privateConnections(connectionPrefix()) {
    const QDBusConnection system =
        busAt(options.systemBus, QDBusConnection::SystemBus, m_privateConnections + QStringLiteral("system"));
    const QDBusConnection session =
        busAt(options.sessionBus, QDBusConnection::SessionBus, m_privateConnections + QStringLiteral("session"));

    auto* logind = new LogindWatch(system, this);
    connect(logind, &LogindWatch::woke, this, [this] { reportWake(); });
    connect(logind, &LogindWatch::lockedChanged, this, [this](bool locked) { reportLocked(locked); });
    connect(logind, &LogindWatch::activeChanged, this, [this](bool active) { reportSessionActive(active); });

    auto* zone = new TimeZoneWatch(system, QString::fromStdString(options.localTimePath), this);
    connect(zone, &TimeZoneWatch::mayHaveChanged, this, [this] { reportZoneMayHaveChanged(); });

    auto* clockWatch = new ClockChangeWatch(this);
    connect(clockWatch, &ClockChangeWatch::clockSet, this, [this] { reportClockSet(); });

    auto* screenSaver = new ScreenSaverWatch(session, this);
    connect(screenSaver, &ScreenSaverWatch::activeChanged, this, [this](bool active) { reportScreenSaver(active); });

    start();
}

LinuxSystemEvents::~LinuxSystemEvents() {
    // The watches go first, so nothing reaches the feed while it goes.
    qDeleteAll(children());
    for (const char* bus : {"system", "session"})
        QDBusConnection::disconnectFromBus(m_privateConnections + QString::fromLatin1(bus));
}

}  // namespace nimbril
