#pragma once

#include "app/platform/clock.h"
#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/runtime/oauth/oauth_broker.h"
#include "app/runtime/oauth/oauth_callback_server.h"
#include "app/runtime/oauth/oauth_transport.h"
#include "app/runtime/oauth/oauth_vault.h"
#include "app/runtime/oauth/pkce.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nimbril {

// Runs extensions' sign-ins in the person's browser with PKCE and the loopback callback, keeps
// the connections in the keyring and hands out access tokens, renewed ahead of expiry. Main
// thread only. Tokens leave it only as the answer of `token`; nothing here logs one.
class BrowserOAuthBroker final : public OAuthBroker {
public:
    static constexpr double kFlowLifetime = 600;
    static constexpr double kRefreshAhead = 300;
    static constexpr const char* kCallbackPath = "/oauth/callback";

    // Opens an address in the browser; false when it was not opened.
    using OpenURL = std::function<bool(const std::string&)>;

    struct Services {
        SecretStoring& secrets;
        OAuthTransport& transport;
        OAuthCallbackServer& server;
        const Clock& clock;
        Scheduler& scheduler;
        OpenURL openURL;
        RandomBytesSource random;
    };

    explicit BrowserOAuthBroker(Services services);
    ~BrowserOAuthBroker() override;
    BrowserOAuthBroker(const BrowserOAuthBroker&) = delete;
    BrowserOAuthBroker& operator=(const BrowserOAuthBroker&) = delete;

    void connect(const std::string& extensionID, const std::string& provider, const OAuthProvider& config,
                 const std::string& title, Started done) override;
    std::vector<OAuthConnectionSummary> connections(const std::string& extensionID,
                                                    const std::string& provider) const override;
    void token(const std::string& extensionID, const std::string& provider, const OAuthProvider& config,
               const std::optional<std::string>& connectionID, TokenAnswer done) override;
    std::optional<OAuthConnectionSummary> describe(const std::string& extensionID, const std::string& provider,
                                                   const std::string& connectionID, const std::string& account,
                                                   const std::string& label) override;
    void invalidate(const std::string& extensionID, const std::string& provider,
                    const std::string& connectionID) override;
    void disconnect(const std::string& extensionID, const std::string& provider, const OAuthProvider& config,
                    const std::optional<std::string>& connectionID, std::function<void()> done) override;

    // The browser came back: answers with the page the person sees.
    void callback(const std::string& path, const OAuthCallbackServer::Query& query, OAuthCallbackServer::Reply reply);

    // Told after every save that replaced a list of summaries, so sign-in rows redraw.
    [[nodiscard]] Subscription onSummariesChanged(std::function<void()> listener) {
        return m_summariesChanged.subscribe(std::move(listener));
    }

    std::size_t waitingFlowCount() const { return m_flows.size(); }

private:
    struct Flow {
        std::string extensionID;
        std::string provider;
        OAuthProvider config;
        std::string title;
        std::string verifier;
        std::string url;
        double startedAt = 0;
    };
    using Refreshed = Result<std::optional<OAuthConnection>, OAuthFailure>;

    bool listen();
    void expire(const std::string& state);
    void stopWhenIdle();
    void finishCallback(const Flow& flow, const OAuthTokens& tokens, OAuthCallbackServer::Reply reply);
    OAuthPage failed(const Flow& flow, const std::string& message);
    bool save(const std::vector<OAuthConnection>& list, const std::string& extensionID, const std::string& provider);
    // The summaries of a list the keyring now holds, told to whoever watches them.
    void remember(const std::vector<OAuthConnection>& list, const std::string& extensionID,
                  const std::string& provider);
    bool needsRefresh(const OAuthConnection& connection) const;
    void startRefresh(const std::string& key, const OAuthConnection& connection, const std::string& extensionID,
                      const std::string& provider, const OAuthProvider& config);
    void finishRefresh(const std::string& key, Refreshed outcome);
    // Loads the list, changes the connection with that id and saves: the changed connection, or
    // none when it is gone or the save failed.
    std::optional<OAuthConnection> update(const std::string& extensionID, const std::string& provider,
                                          const std::string& connectionID,
                                          const std::function<void(OAuthConnection&)>& change);
    void revokeEach(std::shared_ptr<std::vector<std::string>> tokens, std::size_t next, OAuthProvider config,
                    std::function<void()> done);

    OAuthVault m_vault;
    OAuthTransport& m_transport;
    OAuthCallbackServer& m_server;
    const Clock& m_clock;
    Scheduler& m_scheduler;
    OpenURL m_openURL;
    RandomBytesSource m_random;

    mutable std::map<std::string, std::vector<OAuthConnectionSummary>> m_summaries;
    std::map<std::string, Flow> m_flows;
    std::map<std::string, std::vector<std::function<void(const Refreshed&)>>> m_refreshing;
    HandlerList<> m_summariesChanged;
    // Lets answers that arrive after the broker is gone find out.
    std::shared_ptr<BrowserOAuthBroker*> m_self;
};

}  // namespace nimbril
