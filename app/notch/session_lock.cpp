#include "app/notch/session_lock.h"

namespace nimbril {

bool SessionLock::hear(SystemEvent event) {
    const bool was = isOn();
    switch (event) {
        case SystemEvent::locked:
        case SystemEvent::unlocked:
            m_locked = event == SystemEvent::locked;
            break;
        case SystemEvent::screensAsleep:
        case SystemEvent::screensAwake:
            m_screenSaver = event == SystemEvent::screensAsleep;
            break;
        default:
            break;
    }
    return isOn() != was;
}

}  // namespace nimbril
