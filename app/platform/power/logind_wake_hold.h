#pragma once

#include <cstdint>
#include <optional>

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QString>

#include "app/platform/power/wake_holding.h"

namespace nimbril {

// Holds the computer awake through a logind inhibitor: a file descriptor that blocks "sleep"
// (and "idle" when the screen stays on) until it is closed, so a crash releases it too. Keeping
// the screen on also asks the desktop not to blank it: the desktop portal's Inhibit, else the
// screen saver's. The lid switch is never blocked: closing the lid still puts the computer to sleep.
class LogindWakeHold final : public WakeHolding {
public:
    static constexpr const char* kWho = "Nimbril";
    static constexpr const char* kWhy = "Nimbril Keep Awake";

    LogindWakeHold(QDBusConnection systemBus, QDBusConnection sessionBus);
    ~LogindWakeHold() override;
    LogindWakeHold(const LogindWakeHold&) = delete;
    LogindWakeHold& operator=(const LogindWakeHold&) = delete;

    bool hold(bool screen) override;
    void release() override;

private:
    void keepScreenOn();
    void letScreenSleep();

    QDBusConnection m_system;
    QDBusConnection m_session;
    std::optional<bool> m_holdsScreen;
    QDBusUnixFileDescriptor m_inhibitor;
    QString m_portalRequest;                           // the portal's handle of the idle inhibit
    std::optional<std::uint32_t> m_screenSaverCookie;  // the screen saver's, when the portal refused
};

}  // namespace nimbril
