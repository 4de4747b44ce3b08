#pragma once

#include "app/platform/clock.h"
#include "app/platform/scheduler.h"
#include "app/platform/system_events/day_watch.h"
#include "app/platform/system_events/system_events.h"

#include <functional>
#include <optional>

namespace nimbril {

// The rules between what the system reports and the events sources see. A wake, a set clock or a
// new zone also makes the day watch look again, so a night asleep, a jump over midnight or a move
// to another zone announces the new day once. A new zone is adopted before anyone hears of it.
// States reported twice, as the screen saver's two names and logind's lock signal and hint do,
// are announced once. The Linux backend feeds it; tests feed it by hand.
class SystemEventFeed : public SystemEvents {
public:
    // `adoptHostZone` makes the host's zone the current one and says whether it changed.
    SystemEventFeed(const Clock& clock, Scheduler& scheduler, std::function<bool()> adoptHostZone);

    // Starts the day watch at today.
    void start();

    void reportWake();
    void reportClockSet();
    void reportZoneMayHaveChanged();
    void reportScreenSaver(bool active);
    void reportLocked(bool locked);
    void reportSessionActive(bool active);

private:
    std::function<bool()> m_adoptHostZone;
    DayWatch m_day;
    // The screen saver and the lock are off until told otherwise; the session's state is known
    // only from its first report.
    bool m_screenSaverActive = false;
    bool m_locked = false;
    std::optional<bool> m_sessionActive;
};

}  // namespace nimbril
