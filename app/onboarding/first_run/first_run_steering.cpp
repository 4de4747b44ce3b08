#include "app/onboarding/first_run/first_run_steering.h"

namespace nimbril {

bool FirstRunSteering::asksForOptionValues() const {
    if (m_firstRun.beat() != FirstRun::Beat::connect || m_firstRun.isAway() || m_firstRun.queue().empty()) return false;
    const auto head = m_firstRun.pick(m_firstRun.queue().front());
    return head && head->need.kind == FirstRunPick::Need::Kind::preferences && !m_firstRun.isEditingSettings();
}

void FirstRunSteering::appendToPendingEntry(const std::string& text) {
    if (text.empty()) return;
    m_firstRun.setPendingEntry(m_firstRun.pendingEntry() + text);
}

}  // namespace nimbril
