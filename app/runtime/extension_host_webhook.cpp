#include "app/runtime/extension_host.h"

#include "app/base/local_api.h"
#include "app/model/store/vesk.h"
#include "app/model/store/vesk_store.h"

namespace nimbril {

VeskSource plainWebhookSource() {
    return VeskSource{std::string(kWebhookSourceID), "Webhook", std::string("antenna.radiowaves.left.and.right"),
                      std::nullopt};
}

VeskSource ExtensionHost::webhookSource(const std::optional<std::string>& sender) const {
    if (!sender) return plainWebhookSource();
    return VeskSource{std::string(kWebhookSourceID), *sender, std::nullopt, std::nullopt};
}

void ExtensionHost::ingestWebhook(std::vector<VeskPayload> payloads, const std::optional<std::string>& sender) {
    const VeskSource source = webhookSource(sender);
    for (VeskPayload& payload : payloads) m_store.receive(VeskUpdate{std::move(payload)}, source);
}

void ExtensionHost::endWebhookVesk(const std::string& id, std::optional<VeskState> state,
                                   std::optional<double> dismissAfter) {
    // Any number may arrive over HTTP; the delay reaches a timer only within what timers hold.
    if (dismissAfter) dismissAfter = Scheduler::clampDelay(*dismissAfter);
    VeskEnd end{id, m_store.latestSeq(id).value_or(0), state, dismissAfter};
    m_store.receive(std::move(end), plainWebhookSource());
}

void ExtensionHost::removeWebhookVesk(const std::string& id) { m_store.receive(VeskRemove{id}, plainWebhookSource()); }

void ExtensionHost::answerWebhook(const VeskAction& action, const Vesk& vesk, const std::optional<std::string>& input) {
    std::optional<std::string> press = m_store.beginPress(action, vesk.payload.id);
    if (!press && !input) return;
    if (!m_server) return;
    bool answered = m_server->answer(vesk.payload.id, action, input);
    if (!answered && press) m_store.endPress(*press, false, {});
}

void ExtensionHost::dismissedWebhookVesk(const std::string& id) {
    if (m_server) m_server->releaseHolds(id);
}

}  // namespace nimbril
