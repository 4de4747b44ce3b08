#pragma once

#include <memory>

#include <QDBusConnection>
#include <QString>

#include "app/platform/evolution/eds_availability.h"

class QDBusServiceWatcher;

namespace nimbril {

// Whether Evolution Data Server can answer, asked of the session bus: the bus is connected and
// the data server's source registry, which every client of it opens first, has an owner or can
// be started by the bus; a bus that gives no answer counts as yes, so the module loads as it
// always did. While the bus is connected the registry's arrival is told to the subscribers. Main
// thread only.
class SessionBusEdsAvailability final : public EdsAvailability {
public:
    // The registry's name as libedataserver 3.46 asks for it.
    static constexpr const char* kSourcesService = "org.gnome.evolution.dataserver.Sources5";

    // `service`: the registry's name; tests watch names of their own.
    explicit SessionBusEdsAvailability(QDBusConnection bus, QString service = QString::fromLatin1(kSourcesService));
    ~SessionBusEdsAvailability() override;

    bool canAnswer() const override;

private:
    QDBusConnection m_bus;
    QString m_service;
    std::unique_ptr<QDBusServiceWatcher> m_watcher;
    mutable bool m_saidAbsent = false;
};

}  // namespace nimbril
