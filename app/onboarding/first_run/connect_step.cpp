#include "app/onboarding/first_run/connect_step.h"

namespace nimbril {

ConnectStep::ConnectStep(FirstRun& firstRun, Scheduler& scheduler)
    : m_firstRun(firstRun), m_slow(scheduler), m_advance(scheduler) {}

std::optional<ConnectCard> ConnectStep::card() const {
    if (m_firstRun.queue().empty()) return std::nullopt;
    const auto head = m_firstRun.pick(m_firstRun.queue().front());
    if (!head) return std::nullopt;
    return ConnectCard(m_firstRun, *head, m_isSlow);
}

void ConnectStep::attach(bool waits) {
    m_attached = true;
    m_waits = waits;
    m_head.reset();
    update();
}

void ConnectStep::detach() {
    m_attached = false;
    m_slow.cancel();
    m_advance.cancel();
    m_head.reset();
}

void ConnectStep::update() {
    if (!m_attached) return;
    const auto shown = card();
    const std::optional<FirstRunPick::ID> head =
        shown ? std::optional<FirstRunPick::ID>(shown->pick().id) : std::nullopt;
    if (head != m_head) {
        // A new card: fresh view state and fresh waits.
        m_head = head;
        m_watching.reset();
        m_ready.reset();
        m_slow.cancel();
        m_advance.cancel();
        m_isSlow = m_firstRun.previewsSlowCard();
    }
    if (!shown || !m_waits) return;
    const bool watching = shown->isPlaced() && !shown->isWorking() && !m_firstRun.isEditingSettings();
    if (watching != m_watching) restartSlowWatch(watching);
    const bool ready = shown->isWorking() &&
                       (shown->pick().need.kind != FirstRunPick::Need::Kind::agents || shown->allAgentsConnected());
    if (ready != m_ready) restartAdvance(ready);
}

void ConnectStep::restartSlowWatch(bool watching) {
    m_watching = watching;
    m_slow.cancel();
    m_isSlow = false;
    if (!watching) return;
    m_slow.schedule(kSlowAfter, [this] {
        m_isSlow = true;
        if (onChange) onChange();
    });
}

void ConnectStep::restartAdvance(bool ready) {
    m_ready = ready;
    m_advance.cancel();
    if (!ready) return;
    const FirstRunPick::ID pick = *m_head;
    m_advance.schedule(kAdvanceAfter, [this, pick] {
        const auto& queue = m_firstRun.queue();
        if (queue.empty() || queue.front() != pick || !m_firstRun.pick(pick) || m_firstRun.isAway()) return;
        m_firstRun.next(true);
    });
}

}  // namespace nimbril
