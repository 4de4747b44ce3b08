#include "app/shell/quit_sequence.h"

namespace nimbril {

void QuitSequence::requestQuit() {
    if (m_reply) return;
    onStopSources(relaunching());
    auto reply = std::make_shared<TerminationReply>();
    m_reply = reply;
    onStopHost([this, reply] { answer(reply); });
    m_budget.schedule(kHostBudgetSeconds, [this, reply] { answer(reply); });
}

void QuitSequence::answer(const std::shared_ptr<TerminationReply>& reply) {
    if (reply->sent) return;
    reply->sent = true;
    onTerminate();
}

}  // namespace nimbril
