#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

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
    struct Handlers;

public:
    using Handler = std::function<void(SystemEvent)>;

    // Keeps one handler subscribed while it lives. Dropping it, also from inside a delivery, or
    // after the events themselves are gone, is always safe.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription() { cancel(); }
        void cancel();

    private:
        friend class SystemEvents;
        Subscription(std::weak_ptr<Handlers> handlers, std::uint64_t id) : m_handlers(std::move(handlers)), m_id(id) {}
        std::weak_ptr<Handlers> m_handlers;
        std::uint64_t m_id = 0;
    };

    SystemEvents();
    virtual ~SystemEvents() = default;
    SystemEvents(const SystemEvents&) = delete;
    SystemEvents& operator=(const SystemEvents&) = delete;

    [[nodiscard]] Subscription subscribe(Handler handler);

protected:
    // Hands the event to every handler subscribed now, in the order they subscribed.
    void deliver(SystemEvent event);

private:
    struct Handlers {
        std::uint64_t next = 1;
        std::map<std::uint64_t, Handler> byID;
    };
    std::shared_ptr<Handlers> m_handlers;
};

// Events for tests: whatever the test sends.
class FakeSystemEvents final : public SystemEvents {
public:
    void send(SystemEvent event) { deliver(event); }
};

}  // namespace nimbril
