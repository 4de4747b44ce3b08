#include "app/onboarding/first_run/first_run_steering.h"

#include "app/onboarding/first_run/connect_card.h"
#include "app/onboarding/first_run/preference_entry.h"

namespace nimbril {

bool FirstRunSteering::isBeforeConnecting() const {
    switch (m_firstRun.beat()) {
        case FirstRun::Beat::waking:
        case FirstRun::Beat::hello:
        case FirstRun::Beat::dress:
        case FirstRun::Beat::pick:
            return true;
        case FirstRun::Beat::connect:
        case FirstRun::Beat::tryIt:
            return false;
    }
    return false;
}

void FirstRunSteering::host(FirstRunHooks hooks) {
    m_firstRun.onFinish = [previous = m_firstRun.onFinish, finished = std::move(hooks.finished)] {
        if (previous.isConnected()) previous();
        if (finished) finished();
    };
    m_firstRun.onChange = std::move(hooks.changed);
    m_firstRun.onReadyWhileAway = [ready = std::move(hooks.readyWhileAway)](const FirstRunPick& pick) {
        if (ready) ready(pick.title);
    };
}

bool FirstRunSteering::asksForOptionValues() const {
    if (m_firstRun.beat() != FirstRun::Beat::connect || m_firstRun.isAway() || m_firstRun.queue().empty()) return false;
    const auto head = m_firstRun.pick(m_firstRun.queue().front());
    // A pick whose extension is not installed has no field to type into.
    return head && head->need.kind == FirstRunPick::Need::Kind::preferences && !m_firstRun.isEditingSettings() &&
           !m_firstRun.lacksExtension(*head);
}

void FirstRunSteering::advance() {
    if (m_firstRun.beat() == FirstRun::Beat::connect && !m_firstRun.queue().empty()) {
        if (const auto head = m_firstRun.pick(m_firstRun.queue().front())) {
            // The slow flag plays no part in which body shows.
            const ConnectCard card(m_firstRun, *head, false);
            // A card that leads nowhere goes on the one way it offers.
            if (card.footer() == ConnectCard::Footer::skip) {
                m_firstRun.next(false);
                return;
            }
            if (!card.isWorking() && card.body() == ConnectCard::Body::preferenceEntry) {
                // A copy: saving may change the pick the queue holds.
                const FirstRunPick pick = *head;
                PreferenceEntry::save(m_firstRun, pick);
                return;
            }
        }
    }
    m_firstRun.advance();
}

void FirstRunSteering::appendToPendingEntry(const std::string& text) {
    if (text.empty()) return;
    m_firstRun.setPendingEntry(m_firstRun.pendingEntry() + text);
}

}  // namespace nimbril
