#include "app/base/local_api.h"
#include "app/model/store/vesk.h"
#include "app/model/store/vesk_store.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/runtime_requests.h"

namespace nimbril {

void ExtensionHost::perform(const VeskAction& action, const Vesk& vesk, const std::optional<std::string>& input) {
    if (action.url) {
        open(*action.url);
        return;
    }
    if (vesk.source.id == kWebhookSourceID) {
        answerWebhook(action, vesk, input);
        return;
    }
    // While the runtime is away (restarting, say) a press has no effect at all.
    if (!m_runtime || !m_isRuntimeReady) return;
    std::optional<std::string> press = m_store.beginPress(action, vesk.payload.id);
    // Typed text is worth sending even when the same button is still pressed.
    if (!press && !input) return;
    RuntimeMessages::ExtensionActionParams params{vesk.source.id, vesk.payload.id, action.id, input, action.itemID};
    std::weak_ptr<ExtensionHost*> self = m_self;
    m_runtime->request(std::string(params.kMethod), params.json(), params.timeoutSeconds(),
                       [self, press](const RuntimeResult& result) {
                           auto host = self.lock();
                           if (!press || !host) return;
                           // A failed press shows the card as last sent; the person sees no message.
                           if (result.ok())
                               (*host)->m_store.endPress(*press, true, answeredUpdates(*result));
                           else
                               (*host)->m_store.endPress(*press, false, {});
                       });
}

}  // namespace nimbril
