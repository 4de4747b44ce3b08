#pragma once

#include "app/platform/system_events/system_event_feed.h"

#include <QObject>
#include <QString>

#include <string>

namespace nimbril {

// The system's events on Linux, on the thread that makes it: logind for waking, locking and the
// session's place at the front; timedate1 and the zone file for the time zone; a cancel-on-set
// timerfd for the clock; the screen saver's ActiveChanged for the screens; and the day watch on
// the scheduler given, which the application makes its boot-time one.
class LinuxSystemEvents final : public QObject, public SystemEventFeed {
    Q_OBJECT
public:
    struct Options {
        // D-Bus addresses; empty means the standard system or session bus.
        std::string systemBus;
        std::string sessionBus;
        std::string localTimePath = "/etc/localtime";
    };

    LinuxSystemEvents(const Clock& clock, Scheduler& scheduler, Options options, QObject* parent = nullptr);
    ~LinuxSystemEvents() override;

private:
    QString m_privateConnections;  // the name prefix of connections made to given addresses
};

}  // namespace nimbril
