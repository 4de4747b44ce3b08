#include "app/runtime/oauth/browser_oauth_broker.h"

#include "app/runtime/oauth/oauth_token_answer.h"

#include <algorithm>

namespace nimbril {
namespace {

std::string listKey(const std::string& extensionID, const std::string& provider) {
    return extensionID + "|" + provider;
}

const std::string* queryItem(const OAuthCallbackServer::Query& query, std::string_view name) {
    const auto found = query.find(name);
    return found == query.end() ? nullptr : &found->second;
}

}  // namespace

BrowserOAuthBroker::BrowserOAuthBroker(Services services)
    : m_vault(services.secrets),
      m_transport(services.transport),
      m_server(services.server),
      m_clock(services.clock),
      m_scheduler(services.scheduler),
      m_openURL(std::move(services.openURL)),
      m_random(std::move(services.random)),
      m_self(std::make_shared<BrowserOAuthBroker*>(this)) {}

BrowserOAuthBroker::~BrowserOAuthBroker() { *m_self = nullptr; }

// Sign-in ---------------------------------------------------------------------------------------

bool BrowserOAuthBroker::listen() {
    std::weak_ptr<BrowserOAuthBroker*> weak = m_self;
    auto started = m_server.start(
        [weak](const std::string& path, const OAuthCallbackServer::Query& query, OAuthCallbackServer::Reply reply) {
            const auto self = weak.lock();
            if (!self || !*self) return reply(OAuthPage::notFound());
            (*self)->callback(path, query, std::move(reply));
        });
    return started.ok();
}

void BrowserOAuthBroker::connect(const std::string& extensionID, const std::string& provider,
                                 const OAuthProvider& config, const std::string& title, Started done) {
    const double now = m_clock.now();
    for (const auto& [state, flow] : m_flows) {
        if (flow.extensionID != extensionID || flow.provider != provider || now - flow.startedAt >= kFlowLifetime)
            continue;
        // The same address again: the person may have closed the first tab. The flow keeps
        // its first expiry.
        if (!listen()) return done(OAuthFailure::portInUse(OAuthCallbackServer::kPort));
        const std::string url = flow.url;
        if (!m_openURL(url)) return done(OAuthFailure{OAuthFailure::Kind::browser, 0, {}});
        return done({});
    }

    // Without secure random bytes there is no safe sign-in; nothing is recorded or opened.
    auto verifier = PKCE::randomToken(32, m_random);
    auto state = PKCE::randomToken(16, m_random);
    if (!verifier.ok() || !state.ok()) return done(OAuthFailure{});
    const std::string url = config.authorizationURL(*state, PKCE::challenge(*verifier));

    if (!listen()) return done(OAuthFailure::portInUse(OAuthCallbackServer::kPort));
    m_flows[*state] = Flow{extensionID, provider, config, title, *verifier, url, now};
    std::weak_ptr<BrowserOAuthBroker*> weak = m_self;
    m_scheduler.schedule(kFlowLifetime, [weak, key = *state] {
        if (const auto self = weak.lock(); self && *self) (*self)->expire(key);
    });

    if (m_openURL(url)) return done({});
    m_flows.erase(*state);
    if (m_flows.empty()) m_server.stop();
    done(OAuthFailure{OAuthFailure::Kind::browser, 0, {}});
}

void BrowserOAuthBroker::expire(const std::string& state) {
    // An expired sign-in tells nobody.
    if (m_flows.erase(state) > 0 && m_flows.empty()) m_server.stop();
}

void BrowserOAuthBroker::stopWhenIdle() {
    std::weak_ptr<BrowserOAuthBroker*> weak = m_self;
    m_scheduler.schedule(0, [weak] {
        if (const auto self = weak.lock(); self && *self && (*self)->m_flows.empty()) (*self)->m_server.stop();
    });
}

OAuthPage BrowserOAuthBroker::failed(const Flow& flow, const std::string& message) {
    onFail(flow.extensionID, flow.title, message);
    return OAuthPage::failed(flow.title, message);
}

void BrowserOAuthBroker::callback(const std::string& path, const OAuthCallbackServer::Query& query,
                                  OAuthCallbackServer::Reply reply) {
    if (path != kCallbackPath) return reply(OAuthPage::notFound());
    const std::string* state = queryItem(query, "state");
    const auto found = state ? m_flows.find(*state) : m_flows.end();
    if (found == m_flows.end())
        return reply({400, "This sign-in link has expired", "Nothing was changed. Start again from Nimbril."});

    // Gone before anything else, so a repeated request never exchanges the code twice.
    const Flow flow = std::move(found->second);
    m_flows.erase(found);
    stopWhenIdle();

    if (const std::string* error = queryItem(query, "error")) {
        if (*error == "access_denied")
            return reply({200, "Cancelled", flow.title + " wasn’t connected. You can close this tab."});
        std::string message;
        if (const std::string* description = queryItem(query, "error_description")) {
            message = *description;
            if (message.empty() || message.back() != '.') message += '.';
        } else {
            message = flow.title + " said “" + *error + "”.";
        }
        return reply(failed(flow, message));
    }
    const std::string* code = queryItem(query, "code");
    if (!code || code->empty()) return reply(failed(flow, flow.title + " sent no sign-in code."));

    std::weak_ptr<BrowserOAuthBroker*> weak = m_self;
    m_transport.exchange(
        *code, flow.verifier, flow.config, m_clock.now(),
        [weak, flow, reply](Result<OAuthTokens, OAuthTransportError> tokens) {
            const auto self = weak.lock();
            if (!self || !*self) return reply(OAuthPage::notFound());
            if (!tokens.ok()) {
                const std::string& message = tokens.error().description();
                return reply((*self)->failed(flow, message.empty() ? "Something went wrong." : message));
            }
            (*self)->finishCallback(flow, *tokens, reply);
        });
}

void BrowserOAuthBroker::finishCallback(const Flow& flow, const OAuthTokens& tokens, OAuthCallbackServer::Reply reply) {
    auto id = PKCE::randomToken(6, m_random);
    if (!id.ok()) return reply(failed(flow, "Something went wrong."));
    std::vector<OAuthConnection> list = m_vault.connections(flow.extensionID, flow.provider);
    // An earlier sign-in that never worked out and never learned its account.
    std::erase_if(list, [](const OAuthConnection& c) { return c.needsReconnect && !c.account; });
    OAuthConnection connection;
    connection.id = *id;
    connection.connectedAt = m_clock.now();
    connection.scopes = tokens.scopes ? tokens.scopes : flow.config.scopes;
    connection.accessToken = tokens.accessToken;
    connection.refreshToken = tokens.refreshToken;
    connection.expiresAt = tokens.expiresAt;
    list.push_back(std::move(connection));
    // The browser's page waits for the keyring, which may wait for the person to answer its prompt.
    std::weak_ptr<BrowserOAuthBroker*> weak = m_self;
    m_vault.saveLater(list, flow.extensionID, flow.provider, [weak, flow, list, reply](bool kept) {
        const auto self = weak.lock();
        if (!self || !*self) return reply(OAuthPage::notFound());
        if (!kept) return reply((*self)->failed(flow, "The keyring wouldn’t keep the sign-in."));
        (*self)->remember(list, flow.extensionID, flow.provider);
        (*self)->onConnect(flow.extensionID, flow.title);
        reply({200, flow.title + " is connected", "You can close this tab and go back to what you were doing."});
    });
}

// Connections -----------------------------------------------------------------------------------

bool BrowserOAuthBroker::save(const std::vector<OAuthConnection>& list, const std::string& extensionID,
                              const std::string& provider) {
    if (!m_vault.save(list, extensionID, provider)) return false;
    remember(list, extensionID, provider);
    return true;
}

void BrowserOAuthBroker::remember(const std::vector<OAuthConnection>& list, const std::string& extensionID,
                                  const std::string& provider) {
    std::vector<OAuthConnectionSummary> summaries;
    for (const OAuthConnection& connection : list) summaries.push_back(connection.summary());
    m_summaries[listKey(extensionID, provider)] = std::move(summaries);
    m_summariesChanged.deliver();
}

std::vector<OAuthConnectionSummary> BrowserOAuthBroker::connections(const std::string& extensionID,
                                                                    const std::string& provider) const {
    const std::string key = listKey(extensionID, provider);
    if (const auto found = m_summaries.find(key); found != m_summaries.end()) return found->second;
    std::vector<OAuthConnectionSummary> summaries;
    for (const OAuthConnection& connection : m_vault.connections(extensionID, provider))
        summaries.push_back(connection.summary());
    m_summaries[key] = summaries;
    return summaries;
}

std::optional<OAuthConnection> BrowserOAuthBroker::update(const std::string& extensionID, const std::string& provider,
                                                          const std::string& connectionID,
                                                          const std::function<void(OAuthConnection&)>& change) {
    std::vector<OAuthConnection> list = m_vault.connections(extensionID, provider);
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const OAuthConnection& c) { return c.id == connectionID; });
    if (found == list.end()) return std::nullopt;
    change(*found);
    OAuthConnection changed = *found;
    if (!save(list, extensionID, provider)) return std::nullopt;
    return changed;
}

bool BrowserOAuthBroker::needsRefresh(const OAuthConnection& connection) const {
    return connection.expiresAt && *connection.expiresAt <= m_clock.now() + kRefreshAhead;
}

void BrowserOAuthBroker::token(const std::string& extensionID, const std::string& provider, const OAuthProvider& config,
                               const std::optional<std::string>& connectionID, TokenAnswer done) {
    const std::vector<OAuthConnection> list = m_vault.connections(extensionID, provider);
    const auto chosen = std::find_if(list.begin(), list.end(), [&](const OAuthConnection& c) {
        return connectionID ? c.id == *connectionID : !c.needsReconnect;
    });
    if (chosen == list.end() || chosen->needsReconnect) return done(std::optional<OAuthToken>());
    if (!needsRefresh(*chosen))
        return done(std::optional<OAuthToken>(OAuthToken{chosen->accessToken, chosen->summary()}));

    const std::string key = listKey(extensionID, provider) + "|" + chosen->id;
    const bool running = m_refreshing.count(key) > 0;
    m_refreshing[key].push_back([done](const Refreshed& outcome) {
        if (!outcome.ok()) return done(outcome.error());
        const std::optional<OAuthConnection>& connection = outcome.value();
        if (!connection) return done(std::optional<OAuthToken>());
        done(std::optional<OAuthToken>(OAuthToken{connection->accessToken, connection->summary()}));
    });
    // Every caller for the same connection waits for the one request.
    if (!running) startRefresh(key, *chosen, extensionID, provider, config);
}

void BrowserOAuthBroker::finishRefresh(const std::string& key, Refreshed outcome) {
    auto node = m_refreshing.extract(key);
    if (node.empty()) return;
    for (const auto& waiter : node.mapped()) waiter(outcome);
}

void BrowserOAuthBroker::startRefresh(const std::string& key, const OAuthConnection& connection,
                                      const std::string& extensionID, const std::string& provider,
                                      const OAuthProvider& config) {
    const auto markNeedsReconnect = [this, extensionID, provider, id = connection.id] {
        return update(extensionID, provider, id, [](OAuthConnection& c) { c.needsReconnect = true; });
    };
    if (!connection.refreshToken) {
        if (!connection.expiresAt || *connection.expiresAt > m_clock.now())
            return finishRefresh(key, std::optional<OAuthConnection>(connection));
        return finishRefresh(key, markNeedsReconnect());
    }

    std::weak_ptr<BrowserOAuthBroker*> weak = m_self;
    m_transport.refresh(
        *connection.refreshToken, config, m_clock.now(),
        [weak, key, connection, extensionID, provider, config,
         markNeedsReconnect](Result<OAuthTokens, OAuthTransportError> answer) {
            const auto self = weak.lock();
            if (!self || !*self) return;
            BrowserOAuthBroker& broker = **self;
            if (answer.ok()) {
                const OAuthTokens& tokens = *answer;
                // Loaded again: an account described while the request was out survives.
                return broker.finishRefresh(
                    key, broker.update(extensionID, provider, connection.id, [&tokens](OAuthConnection& c) {
                        c.accessToken = tokens.accessToken;
                        if (tokens.refreshToken) c.refreshToken = tokens.refreshToken;
                        c.expiresAt = tokens.expiresAt;
                        if (tokens.scopes) c.scopes = tokens.scopes;
                        c.needsReconnect = false;
                    }));
            }
            if (answer.error().kind == OAuthTransportError::Kind::refused)
                return broker.finishRefresh(key, markNeedsReconnect());
            if (connection.expiresAt && *connection.expiresAt > broker.m_clock.now())
                return broker.finishRefresh(key, std::optional<OAuthConnection>(connection));
            const std::string host = OAuthTokenAnswer::hostOf(config.tokenUrl);
            broker.finishRefresh(
                key, OAuthFailure::unavailableBecause("Couldn’t reach " + (host.empty() ? "the service" : host) +
                                                      " to renew the sign-in."));
        });
}

std::optional<OAuthConnectionSummary> BrowserOAuthBroker::describe(const std::string& extensionID,
                                                                   const std::string& provider,
                                                                   const std::string& connectionID,
                                                                   const std::string& account,
                                                                   const std::string& label) {
    std::vector<OAuthConnection> list = m_vault.connections(extensionID, provider);
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const OAuthConnection& c) { return c.id == connectionID; });
    if (found == list.end()) return std::nullopt;
    found->account = account;
    found->label = label;
    // The newest sign-in of that account stays; on a tie the first stored.
    std::size_t newest = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].account == account && (newest == list.size() || list[i].connectedAt > list[newest].connectedAt))
            newest = i;
    OAuthConnection kept = list[newest];
    kept.label = label;
    std::vector<OAuthConnection> result;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i == newest)
            result.push_back(kept);
        else if (list[i].account != account)
            result.push_back(list[i]);
    }
    if (!save(result, extensionID, provider)) return std::nullopt;
    return kept.summary();
}

void BrowserOAuthBroker::invalidate(const std::string& extensionID, const std::string& provider,
                                    const std::string& connectionID) {
    update(extensionID, provider, connectionID, [](OAuthConnection& c) { c.needsReconnect = true; });
}

void BrowserOAuthBroker::disconnect(const std::string& extensionID, const std::string& provider,
                                    const OAuthProvider& config, const std::optional<std::string>& connectionID,
                                    std::function<void()> done) {
    std::vector<OAuthConnection> list = m_vault.connections(extensionID, provider);
    auto tokens = std::make_shared<std::vector<std::string>>();
    std::vector<OAuthConnection> kept;
    for (const OAuthConnection& connection : list) {
        if (connectionID && connection.id != *connectionID) {
            kept.push_back(connection);
            continue;
        }
        tokens->push_back(connection.refreshToken.value_or(connection.accessToken));
    }
    if (tokens->empty()) return done();
    // A keyring that refuses still loses nothing more: the connections are gone for the
    // extension either way, and revocation follows.
    save(kept, extensionID, provider);
    onChange(extensionID);
    if (!config.revokeUrl) return done();
    revokeEach(std::move(tokens), 0, config, std::move(done));
}

void BrowserOAuthBroker::revokeEach(std::shared_ptr<std::vector<std::string>> tokens, std::size_t next,
                                    OAuthProvider config, std::function<void()> done) {
    if (next >= tokens->size()) return done();
    const std::string token = (*tokens)[next];
    std::weak_ptr<BrowserOAuthBroker*> weak = m_self;
    m_transport.revoke(token, config, [weak, tokens, next, config, done] {
        const auto self = weak.lock();
        if (!self || !*self) return done();
        (*self)->revokeEach(tokens, next + 1, config, done);
    });
}

}  // namespace nimbril
