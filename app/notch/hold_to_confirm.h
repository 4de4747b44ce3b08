#pragma once

#include "app/platform/clock.h"
#include "app/platform/scheduler.h"

#include <functional>
#include <optional>

namespace nimbril {

// The press of a destructive or confirming button: holding it for 0.8 s performs it, a
// shorter press arms it (a second short press while armed performs it), and dragging more
// than 44 points from where the press began gives up. The arming itself is the notch's
// (`armOrConfirm`), so at most one button of a notch is armed. Drives one button; main
// thread only.
class HoldToConfirm {
public:
    static constexpr double kHoldSeconds = 0.8;
    static constexpr double kCancelDistance = 44;

    struct Callbacks {
        std::function<void()> perform;
        // True when the button was armed already: perform it now. False: it is armed now.
        std::function<bool()> armOrConfirm;
        // A completed hold clears any armed button of the notch.
        std::function<void()> disarm;
        // A hold began (true: the fill sweeps to full over the hold) or ended (false: it empties).
        std::function<void(bool holding)> holdingChanged;
    };

    HoldToConfirm(const Clock& clock, Scheduler& scheduler, Callbacks callbacks);

    // The pointer is down, or moved while down, `dx`, `dy` points from where it went down.
    void moved(double dx, double dy);
    // The pointer went up (or the press was taken away).
    void ended();

    bool isHolding() const { return m_pressStartedAt.has_value(); }

private:
    void begin();
    void cancel();
    void fire();

    const Clock& m_clock;
    ScheduledTask m_hold;
    Callbacks m_callbacks;
    std::optional<double> m_pressStartedAt;
    // Once a hold has performed, the rest of that press starts no new hold, so a finger that
    // keeps moving after the fill completes cannot perform a second time.
    bool m_firedThisPress = false;
};

}  // namespace nimbril
