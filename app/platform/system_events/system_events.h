#pragma once

#include <functional>

#include "app/platform/subscription.h"

namespace nimbril {

// Something the system told the application about time or the person's session.
enum class SystemEvent {
    woke,             // the computer woke from sleep
    clockChanged,     // the wall clock was set
    timeZoneChanged,  // the system's time zone changed; the current zone already reads the new one
    dayChanged,       // the local day changed: midnight passed, or the clock, the zone or a sleep moved it
    screensAsleep,    // the screen saver came on
    screensAwake,     // the screen saver went off
    locked,           // the session was locked
    unlocked,         // the session was unlocked
    sessionActive,    // the person's session came to the front
    sessionInactive,  // another session took the front (a user switch)
};

// The system's events as sources follow them: each handler gets every event, on the main thread,
// from the moment it subscribes until its subscription is dropped. An event the system cannot
// report (a service that is missing) simply never comes.
class SystemEvents {
public:
    using Handler = std::function<void(SystemEvent)>;
    using Subscription = nimbril::Subscription;

    SystemEvents() = default;
    virtual ~SystemEvents() = default;
    SystemEvents(const SystemEvents&) = delete;
    SystemEvents& operator=(const SystemEvents&) = delete;

    [[nodiscard]] Subscription subscribe(Handler handler) { return m_handlers.subscribe(std::move(handler)); }

protected:
    // Hands the event to every handler subscribed now, in the order they subscribed.
    void deliver(SystemEvent event) { m_handlers.deliver(event); }

private:
    HandlerList<SystemEvent> m_handlers;
};

// Events for tests: whatever the test sends.
class FakeSystemEvents final : public SystemEvents {
public:
    void send(SystemEvent event) { deliver(event); }
};

}  // namespace nimbril
