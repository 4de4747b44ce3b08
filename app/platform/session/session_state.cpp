#include "app/platform/session/session_state.h"

namespace nimbril {

void SessionState::change(bool& state, bool value, PauseReason reason) {
    if (state == value) return;
    state = value;
    if (m_observer.pauseChanged) m_observer.pauseChanged(reason, value);
}

void SessionState::updateAsleep() { change(m_asleep, m_screenSaver || m_sleeping, PauseReason::screenAsleep); }

void SessionState::reportScreenSaver(bool active) {
    m_screenSaver = active;
    updateAsleep();
}

void SessionState::reportSleeping(bool sleeping) {
    m_sleeping = sleeping;
    updateAsleep();
}

void SessionState::reportLocked(bool locked) { change(m_locked, locked, PauseReason::screenLocked); }

void SessionState::reportSessionActive(bool active) { change(m_inactive, !active, PauseReason::sessionInactive); }

void SessionState::reportPowerProfile(const std::string& profile) {
    const bool lowPower = profile == "power-saver";
    if (lowPower == m_lowPower) return;
    m_lowPower = lowPower;
    if (m_observer.powerStateChanged) m_observer.powerStateChanged();
}

}  // namespace nimbril
