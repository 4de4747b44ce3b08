#pragma once

#include "app/platform/session/session_state.h"
#include "app/platform/system_events/system_events.h"

#include <QDBusConnection>
#include <QObject>

namespace nimbril {

// The session on a Linux desktop: the screen saver, the lock and the session's place at the
// front come from the system events; the machine going to sleep from logind's PrepareForSleep;
// power saving from the power-profiles service, under its current or its older bus name.
class LinuxSessionMonitor final : public QObject, public SessionState {
    Q_OBJECT
public:
    LinuxSessionMonitor(SystemEvents& events, QDBusConnection systemBus, QObject* parent = nullptr);

private slots:
    void prepareForSleep(bool starting);

private:
    QDBusConnection m_bus;
    SystemEvents::Subscription m_events;
};

}  // namespace nimbril
