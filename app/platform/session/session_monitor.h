#pragma once

#include <functional>

namespace nimbril {

// Why periodic work stops for a while: nobody can see the screen.
enum class PauseReason { screenAsleep, sessionInactive, screenLocked };

// Whether the person can see the screen, and whether the machine asks to save power. Reports
// arrive on the owner's thread; a reason is reported paused and later resumed. A desktop
// without the service behind a reason never reports it.
class SessionMonitor {
public:
    struct Observer {
        std::function<void(PauseReason reason, bool paused)> pauseChanged;
        std::function<void()> powerStateChanged;
    };

    virtual ~SessionMonitor() = default;

    // Whether the power-saving mode is on now.
    virtual bool isLowPowerMode() const = 0;
    // Replaces the one observer.
    virtual void observe(Observer observer) = 0;
    virtual void stopObserving() = 0;
};

// Reports whatever the test sends.
class FakeSessionMonitor final : public SessionMonitor {
public:
    bool isLowPowerMode() const override { return lowPowerMode; }
    void observe(Observer observer) override { m_observer = std::move(observer); }
    void stopObserving() override { m_observer = {}; }

    bool isObserved() const { return static_cast<bool>(m_observer.pauseChanged); }
    void send(PauseReason reason, bool paused) {
        if (m_observer.pauseChanged) m_observer.pauseChanged(reason, paused);
    }
    void setLowPowerMode(bool on) {
        lowPowerMode = on;
        if (m_observer.powerStateChanged) m_observer.powerStateChanged();
    }

    bool lowPowerMode = false;

private:
    Observer m_observer;
};

}  // namespace nimbril
