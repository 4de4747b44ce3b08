#include "app/platform/evolution/session_bus_eds_availability.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QStringList>

#include "app/platform/log.h"

namespace nimbril {
namespace {

// A bus that can't be asked is no proof the data server is missing: its module then loads as it
// would have anyway, and finds out itself.
bool registryReachable(const QDBusConnection& bus, const QString& service) {
    if (!bus.isConnected()) return false;
    const QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon) return true;
    const QDBusReply<bool> owned = daemon->isServiceRegistered(service);
    if (!owned.isValid() || owned.value()) return true;
    const QDBusReply<QStringList> startable = daemon->activatableServiceNames();
    return !startable.isValid() || startable.value().contains(service);
}

}  // namespace

SessionBusEdsAvailability::SessionBusEdsAvailability(QDBusConnection bus, QString service)
    : m_bus(std::move(bus)), m_service(std::move(service)) {
    if (!m_bus.isConnected()) return;
    // Watching from the start, so an owner that comes between a "no" and its watch is not missed.
    m_watcher = std::make_unique<QDBusServiceWatcher>(m_service, m_bus, QDBusServiceWatcher::WatchForRegistration);
    QObject::connect(m_watcher.get(), &QDBusServiceWatcher::serviceRegistered, m_watcher.get(), [this] {
        if (m_saidAbsent)
            logInfo("app.nimbril.mac.platform",
                    "Evolution Data Server started: its calendars and task lists load now.");
        changed();
    });
}

SessionBusEdsAvailability::~SessionBusEdsAvailability() = default;

bool SessionBusEdsAvailability::canAnswer() const {
    if (registryReachable(m_bus, m_service)) return true;
    if (!m_saidAbsent) {
        m_saidAbsent = true;
        logInfo("app.nimbril.mac.platform", "Evolution Data Server can't be reached on the session bus (" +
                                                m_service.toStdString() +
                                                "): there are no calendars or task lists until it starts.");
    }
    return false;
}

}  // namespace nimbril
