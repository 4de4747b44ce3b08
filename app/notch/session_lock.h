#pragma once

#include "app/platform/system_events/system_events.h"

namespace nimbril {

// Whether the application's windows stay off the screen: while the session is locked, or while
// the screen saver runs (a locker shows over it, or will as soon as it ends).
class SessionLock {
public:
    // True when the event changed whether the windows stay off.
    bool hear(SystemEvent event);
    bool isOn() const { return m_locked || m_screenSaver; }

private:
    bool m_locked = false;
    bool m_screenSaver = false;
};

}  // namespace nimbril
