#include "app/runtime/extension_host.h"

#include "app/base/local_api.h"

#include "app/model/store/vesk.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/log.h"

namespace nimbril {
namespace {
constexpr const char* kLogCategory = "app.nimbril.mac.runtime";
}

VeskSource plainWebhookSource() {
    return VeskSource{std::string(kWebhookSourceID), "Webhook", std::string("antenna.radiowaves.left.and.right"),
                      std::nullopt};
}

ExtensionHost::ExtensionHost(VeskStore& store, std::filesystem::path supportRoot, std::string version,
                             LoopbackListener& listener, Scheduler& scheduler, const Clock& clock)
    : m_store(store),
      m_supportRoot(std::move(supportRoot)),
      m_version(std::move(version)),
      m_listener(listener),
      m_scheduler(scheduler),
      m_clock(clock) {}

ExtensionHost::~ExtensionHost() = default;

void ExtensionHost::start() { startWithoutRuntime(); }

void ExtensionHost::startWithoutRuntime() {
    if (m_server) return;
    m_server = std::make_unique<WebhookServer>(m_supportRoot / local_api::kEndpointFileName, m_version, m_listener,
                                               m_scheduler, m_clock);
    bringUp(*m_server);
}

void ExtensionHost::bringUp(WebhookServer& server) {
    // The server belongs to the host, so the host outlives every call it makes here.
    server.onIngestVesks = [this](std::vector<VeskPayload> payloads, std::optional<std::string> sender) {
        ingestWebhook(std::move(payloads), sender);
    };
    server.onEndVesk = [this](const std::string& id, std::optional<VeskState> state,
                              std::optional<double> dismissAfter) { endWebhookVesk(id, state, dismissAfter); };
    server.onRemoveVesk = [this](const std::string& id) { removeWebhookVesk(id); };
    // No hook callback until the extension runtime exists: hook events are answered 503.
    if (auto started = server.start(local_api::kFirstPort, kWebhookPortAttempts); !started.ok()) {
        logError(kLogCategory, "Webhook server failed to start: " + started.error().logText());
        return;
    }
    m_webhookPort = server.port();
    logInfo(kLogCategory, "Webhook server listening on 127.0.0.1:" + std::to_string(*m_webhookPort));
}

void ExtensionHost::stop() {
    if (m_server) m_server->stop();
    m_webhookPort.reset();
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
