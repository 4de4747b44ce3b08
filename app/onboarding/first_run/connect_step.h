#pragma once

#include "app/onboarding/first_run/connect_card.h"
#include "app/platform/scheduler.h"

#include <functional>
#include <optional>

namespace nimbril {

// The connect step's waits for the card at the head of the queue, while its view is on screen:
// the slow watch (20 s after a placed pick that does not work, unless settings are being
// edited) and the auto-advance (1.6 s after the pick works, for the agents only once every
// found agent is connected; then only if the same pick still heads the queue and the
// onboarding is not away). A new head starts afresh, slow as the previews ask.
class ConnectStep {
public:
    static constexpr double kSlowAfter = 20;
    static constexpr double kAdvanceAfter = 1.6;

    ConnectStep(FirstRun& firstRun, Scheduler& scheduler);

    // The card for the head of the queue; none when the queue is empty or names no pick.
    std::optional<ConnectCard> card() const;
    bool isSlow() const { return m_isSlow; }

    // The view came (waits run only when `waits`: a static render stands still) or went.
    void attach(bool waits);
    void detach();
    // Anything the card reads may have changed: the onboarding, the layout, the cards, the agents.
    // The caller reads the card afresh after it.
    void update();

    // Told when the slow watch runs out.
    std::function<void()> onChange;

private:
    void restartSlowWatch(bool watching);
    void restartAdvance(bool ready);

    FirstRun& m_firstRun;
    ScheduledTask m_slow;
    ScheduledTask m_advance;
    bool m_attached = false;
    bool m_waits = false;
    bool m_isSlow = false;
    std::optional<FirstRunPick::ID> m_head;
    std::optional<bool> m_watching;
    std::optional<bool> m_ready;
};

}  // namespace nimbril
