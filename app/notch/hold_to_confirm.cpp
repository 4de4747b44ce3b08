#include "app/notch/hold_to_confirm.h"

#include <cmath>

namespace nimbril {

HoldToConfirm::HoldToConfirm(const Clock& clock, Scheduler& scheduler, Callbacks callbacks)
    : m_clock(clock), m_hold(scheduler), m_callbacks(std::move(callbacks)) {}

void HoldToConfirm::moved(double dx, double dy) {
    if (!m_pressStartedAt && !m_hold.isScheduled() && !m_firedThisPress) begin();
    const double distance = std::hypot(dx, dy);
    if (!(distance <= kCancelDistance) && m_pressStartedAt) cancel();
}

void HoldToConfirm::ended() {
    m_firedThisPress = false;
    if (!m_pressStartedAt) {
        m_hold.cancel();
        return;
    }
    const double startedAt = *m_pressStartedAt;
    m_hold.cancel();
    m_pressStartedAt.reset();
    if (m_clock.now() - startedAt >= kHoldSeconds) {
        // Held the full time, but the hold's task has not run yet: the hold still counts.
        if (m_callbacks.disarm) m_callbacks.disarm();
        m_callbacks.perform();
    } else if (m_callbacks.armOrConfirm()) {
        m_callbacks.perform();
    }
    if (m_callbacks.holdingChanged) m_callbacks.holdingChanged(false);
}

void HoldToConfirm::begin() {
    m_pressStartedAt = m_clock.now();
    if (m_callbacks.holdingChanged) m_callbacks.holdingChanged(true);
    m_hold.schedule(kHoldSeconds, [this] { fire(); });
}

void HoldToConfirm::cancel() {
    m_hold.cancel();
    m_pressStartedAt.reset();
    if (m_callbacks.holdingChanged) m_callbacks.holdingChanged(false);
}

void HoldToConfirm::fire() {
    m_pressStartedAt.reset();
    m_firedThisPress = true;
    if (m_callbacks.disarm) m_callbacks.disarm();
    m_callbacks.perform();
    if (m_callbacks.holdingChanged) m_callbacks.holdingChanged(false);
}

}  // namespace nimbril
