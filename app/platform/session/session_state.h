#pragma once

#include "app/platform/session/session_monitor.h"

#include <string>

namespace nimbril {

// The rules between what the desktop reports and the pauses observers hear. The screens count
// as asleep while the screen saver runs or the machine is going to sleep; each reason is
// reported once per change. Power saving is the power-profiles service on "power-saver"; no
// service, no power saving. The Linux backend feeds it; tests feed it by hand.
class SessionState : public SessionMonitor {
public:
    bool isLowPowerMode() const override { return m_lowPower; }
    void observe(Observer observer) override { m_observer = std::move(observer); }
    void stopObserving() override { m_observer = {}; }

    void reportScreenSaver(bool active);
    void reportSleeping(bool sleeping);
    void reportLocked(bool locked);
    void reportSessionActive(bool active);
    void reportPowerProfile(const std::string& profile);

private:
    void updateAsleep();
    void change(bool& state, bool value, PauseReason reason);

    bool m_screenSaver = false;
    bool m_sleeping = false;
    bool m_asleep = false;
    bool m_locked = false;
    bool m_inactive = false;
    bool m_lowPower = false;
    Observer m_observer;
};

}  // namespace nimbril
