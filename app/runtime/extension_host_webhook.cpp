#include "app/runtime/extension_host.h"

#include "app/model/unicode_text.h"
#include "app/base/local_api.h"
#include "app/model/store/vesk.h"
#include "app/model/store/vesk_store.h"
#include "app/runtime/runtime_requests.h"

#include <array>

namespace nimbril {
namespace {

// The agent integrations whose installed extension lends its look to cards sent under its title.
constexpr std::array<std::string_view, 3> kAgentExtensionIDs = {"dev.nimbril.claude-code", "dev.nimbril.codex",
                                                                "dev.nimbril.cursor"};

bool isAgentExtension(const std::string& id) {
    return std::find(kAgentExtensionIDs.begin(), kAgentExtensionIDs.end(), id) != kAgentExtensionIDs.end();
}

JSONValue errorBody(std::string message) { return JSONValue::object({{"error", std::move(message)}}); }

HookDispatch notRunning() { return HookDispatch::rejected(503, errorBody("extension not running")); }

}  // namespace

VeskSource plainWebhookSource() {
    return VeskSource{std::string(kWebhookSourceID), "Webhook", std::string("antenna.radiowaves.left.and.right"),
                      std::nullopt};
}

VeskSource ExtensionHost::webhookSource(const std::optional<std::string>& sender) const {
    if (!sender) return plainWebhookSource();
    const std::string wanted = lowercased(*sender);
    for (const InstalledExtension& extension : m_extensions) {
        const ExtensionManifest& manifest = extension.manifest;
        if (!isAgentExtension(manifest.id) || lowercased(manifest.title) != wanted) continue;
        VeskSource look = veskSource(manifest.id);
        look.id = std::string(kWebhookSourceID);
        return look;
    }
    return VeskSource{std::string(kWebhookSourceID), *sender, std::nullopt, std::nullopt};
}

void ExtensionHost::dispatchHookEvent(const std::string& extensionId, JSONValue body,
                                      const std::optional<std::string>& replyId, double waitSeconds,
                                      std::function<void(HookDispatch)> reply) {
    const InstalledExtension* extension = find(extensionId);
    if (!extension) return reply(HookDispatch::rejected(404, errorBody("unknown extension")));
    const auto& triggers = extension->manifest.triggers;
    if (!triggers || triggers->webhook != true)
        return reply(HookDispatch::rejected(403, errorBody("extension does not accept webhooks")));
    if (!m_runtime || !m_isRuntimeReady || !extension->isEnabled) return reply(notRunning());
    if (!m_loadWaits.isExpected(extensionId))
        return sendHookEvent(extensionId, std::move(body), replyId, waitSeconds, std::move(reply));
    // Just turned on, or the runtime just came back: the runtime does not know the extension
    // until its load is through. The event waits for it as long as the runtime's answer to it
    // may take, which every hook helper waits for.
    const double limit = RuntimeMessages::ExtensionEventParams::timeoutSeconds(replyId.has_value());
    const std::weak_ptr<int> run = m_run;
    m_loadWaits.wait(extensionId, limit,
                     [this, run, extensionId, body = std::move(body), replyId, waitSeconds,
                      reply = std::move(reply)](bool loadEnded) mutable {
                         if (run.expired() || !loadEnded) return reply(notRunning());
                         const InstalledExtension* loaded = find(extensionId);
                         if (!loaded || !m_runtime || !m_isRuntimeReady || !loaded->isEnabled)
                             return reply(notRunning());
                         sendHookEvent(extensionId, std::move(body), replyId, waitSeconds, std::move(reply));
                     });
}

void ExtensionHost::sendHookEvent(const std::string& extensionId, JSONValue body,
                                  const std::optional<std::string>& replyId, double waitSeconds,
                                  std::function<void(HookDispatch)> reply) {
    onHookEvent(extensionId);
    m_scheduler.eventArrived(extensionId);
    auto params = RuntimeMessages::ExtensionEventParams::webhook(extensionId, std::move(body), m_services.clock.now(),
                                                                 replyId, waitSeconds);
    const bool waits = replyId.has_value();
    m_runtime->request(
        std::string(params.kMethod), params.json(), params.timeoutSeconds(),
        [reply = std::move(reply), waits](const RuntimeResult& result) {
            // An extension the runtime does not have (its load failed, or it went meanwhile)
            // does not run, whatever the host's list says.
            if (!result.ok() && result.error().saysNotLoaded()) return reply(notRunning());
            if (!result.ok()) return reply(HookDispatch::rejected(500, errorBody(result.error().caseText())));
            reply(waits ? HookDispatch::held() : HookDispatch::immediate(202, JSONValue(JSONValue::Object{})));
        });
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
    // Without a server nobody waits on the card: the press ends at once and the card shows as
    // it was, instead of looking pressed until the store gives up on it.
    if (!m_server) {
        if (press) m_store.endPress(*press, false, {});
        return;
    }
    bool answered = m_server->answer(vesk.payload.id, action, input);
    if (!answered && press) m_store.endPress(*press, false, {});
}

void ExtensionHost::dismissedWebhookVesk(const std::string& id) {
    if (m_server) m_server->releaseHolds(id);
}

}  // namespace nimbril
