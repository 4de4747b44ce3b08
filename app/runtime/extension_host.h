#pragma once

#include "app/model/store/vesk_source.h"
#include "app/platform/clock.h"
#include "app/platform/scheduler.h"
#include "app/runtime/webhook_server.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

class VeskStore;
class LoopbackListener;
struct Vesk;

// The part of the extension host that serves the local HTTP API: it creates the one webhook
// server of a run, turns what the server ingests into store messages under the sender's
// source, and answers and releases held requests. The extension runtime joins it later.
class ExtensionHost {
public:
    static constexpr int kWebhookPortAttempts = 20;

    ExtensionHost(VeskStore& store, std::filesystem::path supportRoot, std::string version, LoopbackListener& listener,
                  Scheduler& scheduler, const Clock& clock);
    ~ExtensionHost();

    // Without a runtime both bring up only the HTTP server; a failed start is logged and the
    // application carries on without the local API.
    void start();
    void startWithoutRuntime();
    // Stops the server: its connections close and every held request ends.
    void stop();

    // The bound port while the server runs, for the settings window.
    std::optional<std::uint16_t> webhookPort() const { return m_webhookPort; }
    WebhookServer* webhookServer() { return m_server.get(); }

    // Cards posted over HTTP, under the sender's source.
    void ingestWebhook(std::vector<VeskPayload> payloads, const std::optional<std::string>& sender);
    void endWebhookVesk(const std::string& id, std::optional<VeskState> state, std::optional<double> dismissAfter);
    void removeWebhookVesk(const std::string& id);
    // The source that webhook cards of this sender carry.
    VeskSource webhookSource(const std::optional<std::string>& sender) const;

    // The person pressed a button (or sent a reply) on a webhook card.
    void answerWebhook(const VeskAction& action, const Vesk& vesk, const std::optional<std::string>& input);
    // The person dismissed a webhook card: requests waiting on it end with 410.
    void dismissedWebhookVesk(const std::string& id);

private:
    void bringUp(WebhookServer& server);

    VeskStore& m_store;
    std::filesystem::path m_supportRoot;
    std::string m_version;
    LoopbackListener& m_listener;
    Scheduler& m_scheduler;
    const Clock& m_clock;
    std::unique_ptr<WebhookServer> m_server;
    std::optional<std::uint16_t> m_webhookPort;
};

// The plain source of cards posted over HTTP without a sender name.
VeskSource plainWebhookSource();

}  // namespace nimbril
