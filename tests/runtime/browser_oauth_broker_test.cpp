#include "app/platform/background_work.h"
#include "app/platform/secrets/background_secrets_store.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/runtime/oauth/browser_oauth_broker.h"
#include "tests/runtime/scripted_oauth_transport.h"
#include "tests/runtime/webhook_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace nimbril::testing {
namespace browser_oauth_broker_test {

using TransportKind = OAuthTransportError::Kind;
constexpr double kStart = 1700000000;

OAuthProvider acme() {
    OAuthProvider p;
    p.title = "Acme";
    p.clientId = "cid";
    p.authorizeUrl = "https://acme.example/authorize";
    p.tokenUrl = "https://auth.acme.example/token";
    p.revokeUrl = "https://auth.acme.example/revoke";
    p.scopes = std::vector<std::string>{"read"};
    return p;
}

std::string queryValue(const std::string& url, const std::string& name) {
    const std::size_t at = url.find("&" + name + "=");
    if (at == std::string::npos) return {};
    const std::size_t start = at + name.size() + 2;
    return url.substr(start, url.find('&', start) - start);
}

class BrowserOAuthBrokerTest : public ::testing::Test {
protected:
    BrowserOAuthBrokerTest() {
        broker.onConnect = ([this](const std::string& ext, const std::string& title) {
            told.push_back("connected " + ext + " " + title);
        });
        broker.onFail = ([this](const std::string& ext, const std::string& title, const std::string& message) {
            told.push_back("failed " + ext + " " + title + ": " + message);
        });
        broker.onChange = ([this](const std::string& ext) { told.push_back("changed " + ext); });
    }

    Result<std::string, RandomError> draw(std::size_t count) {
        if (randomFails) return RandomError{EIO};
        std::string bytes(count, '\0');
        for (char& byte : bytes) byte = static_cast<char>(++counter);
        return bytes;
    }

    Result<void, OAuthFailure> connect(const std::string& ext = "com.x", const std::string& provider = "acme") {
        std::optional<Result<void, OAuthFailure>> outcome;
        broker.connect(ext, provider, acme(), "Acme", [&](Result<void, OAuthFailure> r) { outcome = r; });
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(Result<void, OAuthFailure>());
    }

    // Plays the browser coming back; the page, once the broker answered.
    std::optional<OAuthPage> visit(const std::string& path, const OAuthCallbackServer::Query& query) {
        std::optional<OAuthPage> page;
        broker.callback(path, query, [&page](OAuthPage p) { page = std::move(p); });
        return page;
    }

    OAuthConnection stored(std::string id, double expiresAt,
                           std::optional<std::string> refresh = "rt-" + std::string()) {
        OAuthConnection c;
        c.id = std::move(id);
        c.connectedAt = kStart - 100;
        c.accessToken = "at-" + c.id;
        if (refresh) c.refreshToken = refresh->empty() || *refresh == "rt-" ? "rt-" + c.id : *refresh;
        if (expiresAt > 0) c.expiresAt = expiresAt;
        return c;
    }
    std::vector<OAuthConnection> vaultList(const std::string& ext = "com.x") {
        return OAuthVault(secrets).connections(ext, "acme");
    }
    void store(const std::vector<OAuthConnection>& list) {
        ASSERT_TRUE(OAuthVault(secrets).save(list, "com.x", "acme"));
    }

    Result<std::optional<OAuthToken>, OAuthFailure> token(std::optional<std::string> id = std::nullopt) {
        std::optional<Result<std::optional<OAuthToken>, OAuthFailure>> outcome;
        broker.token("com.x", "acme", acme(), id, [&](auto r) { outcome = r; });
        if (!outcome && !transport.pending.empty()) {
            ADD_FAILURE() << "token is waiting for the transport";
        }
        return outcome.value_or(Result<std::optional<OAuthToken>, OAuthFailure>(OAuthFailure{}));
    }

    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    MemorySecretsStore secrets;
    ScriptedOAuthTransport transport;
    FakeListener listener;
    OAuthCallbackServer server{listener, scheduler};
    std::vector<std::string> opened;
    bool browserOpens = true;
    bool randomFails = false;
    unsigned char counter = 0;
    std::vector<std::string> told;
    BrowserOAuthBroker broker{{secrets, transport, server, clock, scheduler,
                               [this](const std::string& url) {
                                   opened.push_back(url);
                                   return browserOpens;
                               },
                               [this](std::size_t n) { return draw(n); }}};
};

TEST_F(BrowserOAuthBrokerTest, ConnectOpensTheAuthorizationAddressAndReusesTheFlowForTenMinutes) {
    ASSERT_TRUE(connect().ok());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://acme.example/authorize?client_id=cid&", 0), 0u) << opened[0];
    EXPECT_EQ(queryValue(opened[0], "state").size(), 22u);
    EXPECT_EQ(queryValue(opened[0], "code_challenge").size(), 43u);
    EXPECT_TRUE(server.isListening());

    clock.advance(599);
    ASSERT_TRUE(connect().ok());
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_EQ(broker.waitingFlowCount(), 1u);

    // Another sign-in waits beside it with its own state.
    ASSERT_TRUE(connect("com.y").ok());
    EXPECT_NE(queryValue(opened[2], "state"), queryValue(opened[0], "state"));
    EXPECT_EQ(broker.waitingFlowCount(), 2u);

    clock.set(kStart + 600);
    ASSERT_TRUE(connect().ok());
    EXPECT_NE(queryValue(opened[3], "state"), queryValue(opened[0], "state"));
    EXPECT_EQ(broker.waitingFlowCount(), 3u);

    // The first flow's expiry runs 600 s after it began; the server stays up for the others.
    clock.set(kStart);
    scheduler.advance(600);
    EXPECT_EQ(broker.waitingFlowCount(), 2u);
    EXPECT_TRUE(server.isListening());
    scheduler.advance(600);
    EXPECT_EQ(broker.waitingFlowCount(), 0u);
    EXPECT_FALSE(server.isListening());
    EXPECT_TRUE(told.empty());
}

TEST_F(BrowserOAuthBrokerTest, ConnectFailures) {
    listener.taken.insert(47812);
    auto busy = connect();
    ASSERT_FALSE(busy.ok());
    EXPECT_EQ(busy.error().description(),
              "Another app is using Nimbril’s sign-in port (47812). Quit it and try again.");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(broker.waitingFlowCount(), 0u);
    listener.taken.clear();

    randomFails = true;
    auto noRandom = connect();
    ASSERT_FALSE(noRandom.ok());
    EXPECT_EQ(noRandom.error().kind, OAuthFailure::Kind::undescribed);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(broker.waitingFlowCount(), 0u);
    randomFails = false;

    browserOpens = false;
    auto noBrowser = connect();
    ASSERT_FALSE(noBrowser.ok());
    EXPECT_EQ(noBrowser.error().description(), "Nimbril couldn’t open your browser to sign in.");
    EXPECT_EQ(broker.waitingFlowCount(), 0u);
    EXPECT_FALSE(server.isListening());

    // A reused flow stays when the browser fails the second time.
    browserOpens = true;
    ASSERT_TRUE(connect().ok());
    browserOpens = false;
    EXPECT_FALSE(connect().ok());
    EXPECT_EQ(broker.waitingFlowCount(), 1u);
    EXPECT_TRUE(server.isListening());
}

struct CallbackCase {
    const char* name;
    std::string path;
    OAuthCallbackServer::Query query;  // "state" is filled in unless set to "-"
    OAuthPage page;
    std::vector<std::string> told;
    bool exchanges;
};

TEST_F(BrowserOAuthBrokerTest, CallbackAnswersInItsOrder) {
    const std::string expired = "This sign-in link has expired";
    const CallbackCase cases[] = {
        {"other path", "/favicon.ico", {}, OAuthPage::notFound(), {}, false},
        {"unknown state",
         "/oauth/callback",
         {{"state", "-"}},
         {400, expired, "Nothing was changed. Start again from Nimbril."},
         {},
         false},
        {"cancelled",
         "/oauth/callback",
         {{"error", "access_denied"}, {"error_description", "No."}},
         {200, "Cancelled", "Acme wasn’t connected. You can close this tab."},
         {},
         false},
        {"described error",
         "/oauth/callback",
         {{"error", "server_error"}, {"error_description", "It broke"}},
         OAuthPage::failed("Acme", "It broke."),
         {"failed com.x Acme: It broke."},
         false},
        {"described error with stop",
         "/oauth/callback",
         {{"error", "x"}, {"error_description", "Done."}},
         OAuthPage::failed("Acme", "Done."),
         {"failed com.x Acme: Done."},
         false},
        {"bare error",
         "/oauth/callback",
         {{"error", "temporarily_unavailable"}},
         OAuthPage::failed("Acme", "Acme said “temporarily_unavailable”."),
         {"failed com.x Acme: Acme said “temporarily_unavailable”."},
         false},
        {"no code",
         "/oauth/callback",
         {},
         OAuthPage::failed("Acme", "Acme sent no sign-in code."),
         {"failed com.x Acme: Acme sent no sign-in code."},
         false},
        {"empty code",
         "/oauth/callback",
         {{"code", ""}},
         OAuthPage::failed("Acme", "Acme sent no sign-in code."),
         {"failed com.x Acme: Acme sent no sign-in code."},
         false},
    };
    for (const CallbackCase& c : cases) {
        told.clear();
        ASSERT_TRUE(connect().ok());
        const std::string state = queryValue(opened.back(), "state");
        OAuthCallbackServer::Query query = c.query;
        if (!query.count("state")) query["state"] = state;
        if (query["state"] == "-") query["state"] = "unknown";
        auto page = visit(c.path, query);
        ASSERT_TRUE(page.has_value()) << c.name;
        EXPECT_EQ(*page, c.page) << c.name;
        EXPECT_EQ(told, c.told) << c.name;
        EXPECT_TRUE(transport.calls.empty()) << c.name;
        const bool consumed = c.path == "/oauth/callback" && c.query.count("state") == 0;
        EXPECT_EQ(broker.waitingFlowCount(), consumed ? 0u : 1u) << c.name;
        scheduler.runDue();
        EXPECT_EQ(server.isListening(), !consumed) << c.name;
        // Each row starts afresh.
        clock.advance(601);
        scheduler.advance(601);
    }
}

TEST_F(BrowserOAuthBrokerTest, ASuccessfulSignInExchangesOnceAndStoresTheConnection) {
    OAuthConnection lost = stored("lost0000", 0);
    lost.needsReconnect = true;
    OAuthConnection known = stored("known000", 0);
    known.needsReconnect = true;
    known.account = "me";
    store({lost, known});
    int changes = 0;
    Subscription watching = broker.onSummariesChanged([&] { ++changes; });

    ASSERT_TRUE(connect().ok());
    const std::string state = queryValue(opened[0], "state");
    std::optional<OAuthPage> page;
    broker.callback("/oauth/callback", {{"state", state}, {"code", "c0de"}}, [&](OAuthPage p) { page = p; });
    EXPECT_FALSE(page.has_value());
    // The same state again while the exchange is out: no second exchange.
    EXPECT_EQ(visit("/oauth/callback", {{"state", state}, {"code", "c0de"}})->status, 400);
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.calls[0].kind, "exchange");
    EXPECT_EQ(transport.calls[0].token, "c0de");
    EXPECT_EQ(PKCE::challenge(transport.calls[0].verifier), queryValue(opened[0], "code_challenge"));

    clock.advance(5);
    transport.answer(OAuthTokens{"new-at", std::nullopt, kStart + 3600, std::nullopt});
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(*page,
              (OAuthPage{200, "Acme is connected", "You can close this tab and go back to what you were doing."}));
    EXPECT_EQ(told, std::vector<std::string>{"connected com.x Acme"});
    const auto list = vaultList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "known000");
    EXPECT_EQ(list[1].id.size(), 8u);
    EXPECT_EQ(list[1].accessToken, "new-at");
    EXPECT_EQ(list[1].connectedAt, kStart + 5);
    EXPECT_EQ(list[1].scopes, acme().scopes);  // the declared ones when the answer names none
    EXPECT_FALSE(list[1].account.has_value());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(broker.connections("com.x", "acme").size(), 2u);
    scheduler.runDue();
    EXPECT_FALSE(server.isListening());
}

TEST_F(BrowserOAuthBrokerTest, AFailedExchangeOrKeyringFailsTheSignIn) {
    const struct {
        const char* name;
        Result<OAuthTokens, OAuthTransportError> answer;
        bool keyring;
        std::string message;
    } cases[] = {
        {"refused", OAuthTransportError{TransportKind::refused, "Invalid grant."}, true, "Invalid grant."},
        {"silent", OAuthTransportError{TransportKind::unreachable, ""}, true, "Something went wrong."},
        {"keyring", OAuthTokens{"at", std::nullopt, std::nullopt, std::nullopt}, false,
         "The keyring wouldn’t keep the sign-in."},
    };
    for (const auto& c : cases) {
        told.clear();
        secrets.setAvailable(c.keyring);
        ASSERT_TRUE(connect().ok());
        std::optional<OAuthPage> page;
        broker.callback("/oauth/callback", {{"state", queryValue(opened.back(), "state")}, {"code", "c"}},
                        [&](OAuthPage p) { page = p; });
        transport.answer(c.answer);
        ASSERT_TRUE(page.has_value()) << c.name;
        EXPECT_EQ(*page, OAuthPage::failed("Acme", c.message)) << c.name;
        EXPECT_EQ(told, std::vector<std::string>{"failed com.x Acme: " + c.message}) << c.name;
    }
    secrets.setAvailable(true);
    EXPECT_TRUE(vaultList().empty());
}

TEST_F(BrowserOAuthBrokerTest, TokensAreRenewedOnlyInsideTheLastFiveMinutes) {
    store({stored("never000", 0), stored("soon0000", kStart + 300), stored("later000", kStart + 301)});
    auto never = token("never000");
    ASSERT_TRUE(never.ok());
    EXPECT_EQ(never.value()->accessToken, "at-never000");
    auto later = token("later000");
    ASSERT_TRUE(later.ok());
    EXPECT_EQ(later.value()->accessToken, "at-later000");
    EXPECT_TRUE(transport.calls.empty());

    // Two callers, one request, one answer for both.
    std::vector<std::string> got;
    for (int i = 0; i < 2; ++i)
        broker.token("com.x", "acme", acme(), std::string("soon0000"),
                     [&](auto r) { got.push_back(r.ok() && r.value() ? r.value()->accessToken : "none"); });
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.calls[0].token, "rt-soon0000");
    transport.answer(OAuthTokens{"renewed", std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(got, (std::vector<std::string>{"renewed", "renewed"}));
    const auto list = vaultList();
    EXPECT_EQ(list[1].accessToken, "renewed");
    EXPECT_EQ(list[1].refreshToken, "rt-soon0000");  // kept
    EXPECT_FALSE(list[1].expiresAt.has_value());     // cleared
    EXPECT_EQ(list[1].scopes, std::nullopt);         // kept as they were
}

TEST_F(BrowserOAuthBrokerTest, RefreshOutcomes) {
    const struct {
        const char* name;
        double expiresAt;
        Result<OAuthTokens, OAuthTransportError> answer;
        std::string token;  // "!" + sentence for a failure, "" for none
        bool needsReconnect;
        bool storedChanged;
    } cases[] = {
        {"refused keeps the old token", kStart + 100, OAuthTransportError{TransportKind::refused, "Invalid grant."},
         "at-c1", true, true},
        {"unreachable but valid", kStart + 100, OAuthTransportError{TransportKind::unreachable, "Couldn’t reach x"},
         "at-c1", false, false},
        {"unreachable and expired", kStart - 1, OAuthTransportError{TransportKind::unreachable, "x"},
         "!Couldn’t reach auth.acme.example to renew the sign-in.", false, false},
        {"renewed with everything", kStart + 100,
         OAuthTokens{"new", "rt-new", kStart + 7200, std::vector<std::string>{"a", "b"}}, "new", false, true},
    };
    for (const auto& c : cases) {
        OAuthConnection connection = stored("c1", c.expiresAt);
        connection.scopes = std::vector<std::string>{"old"};
        store({connection});
        std::optional<Result<std::optional<OAuthToken>, OAuthFailure>> outcome;
        broker.token("com.x", "acme", acme(), std::nullopt, [&](auto r) { outcome = r; });
        transport.answer(c.answer);
        ASSERT_TRUE(outcome.has_value()) << c.name;
        if (c.token.starts_with("!")) {
            ASSERT_FALSE(outcome->ok()) << c.name;
            EXPECT_EQ(outcome->error().description(), c.token.substr(1)) << c.name;
        } else {
            ASSERT_TRUE(outcome->ok() && outcome->value()) << c.name;
            EXPECT_EQ(outcome->value()->accessToken, c.token) << c.name;
            EXPECT_EQ(outcome->value()->connection.needsReconnect, c.needsReconnect) << c.name;
        }
        EXPECT_EQ(vaultList()[0] != connection, c.storedChanged) << c.name;
    }
    const auto renewed = vaultList()[0];
    EXPECT_EQ(renewed.refreshToken, "rt-new");
    EXPECT_EQ(renewed.expiresAt, kStart + 7200);
    EXPECT_EQ(renewed.scopes, (std::vector<std::string>{"a", "b"}));
}

TEST_F(BrowserOAuthBrokerTest, ChoosingAConnection) {
    OAuthConnection broken = stored("broken00", 0);
    broken.needsReconnect = true;
    OAuthConnection expiredNoRefresh = stored("old00000", kStart - 1, std::string("x"));
    expiredNoRefresh.refreshToken.reset();
    store({broken, stored("good0000", 0), expiredNoRefresh});
    const struct {
        std::optional<std::string> id;
        std::string token;
    } cases[] = {{std::nullopt, "at-good0000"},
                 {"broken00", ""},
                 {"nothere", ""},
                 {"good0000", "at-good0000"},
                 {"old00000", "at-old00000"}};
    for (const auto& c : cases) {
        auto got = token(c.id);
        ASSERT_TRUE(got.ok()) << c.id.value_or("-");
        EXPECT_EQ(got.value() ? got.value()->accessToken : "", c.token) << c.id.value_or("-");
    }
    // The expired one without a refresh token was marked and gives nothing more.
    EXPECT_TRUE(vaultList()[2].needsReconnect);
    EXPECT_FALSE(token("old00000").value().has_value());
    broker.invalidate("com.x", "acme", "good0000");
    EXPECT_FALSE(token().value().has_value());
    EXPECT_TRUE(transport.calls.empty());
}

TEST_F(BrowserOAuthBrokerTest, DescribeKeepsTheNewestOfAnAccount) {
    OAuthConnection a = stored("a", 0), b = stored("b", 0), c = stored("c", 0), d = stored("d", 0);
    a.account = "me";
    a.connectedAt = kStart - 50;
    b.account = "me";
    b.connectedAt = kStart - 50;  // a tie with a: a, stored first, wins
    c.connectedAt = kStart - 500;
    d.account = "other";
    store({a, b, c, d});
    auto summary = broker.describe("com.x", "acme", "c", "me", "Work");
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->id, "a");
    EXPECT_EQ(summary->label, "Work");
    auto list = vaultList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "a");
    EXPECT_EQ(list[1].id, "d");
    EXPECT_FALSE(broker.describe("com.x", "acme", "zz", "me", "x").has_value());

    const auto before = broker.connections("com.x", "acme");
    secrets.setAvailable(false);
    EXPECT_FALSE(broker.describe("com.x", "acme", "d", "me", "x").has_value());
    EXPECT_EQ(broker.connections("com.x", "acme"), before);
}

TEST_F(BrowserOAuthBrokerTest, DisconnectRemovesThenRevokesInOrder) {
    OAuthConnection noRefresh = stored("two00000", 0);
    noRefresh.refreshToken.reset();
    store({stored("one00000", 0), noRefresh, stored("three000", 0)});

    int done = 0;
    broker.disconnect("com.x", "acme", acme(), std::string("nothere"), [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(vaultList().size(), 3u);

    broker.disconnect("com.x", "acme", acme(), std::string("three000"), [&] { ++done; });
    EXPECT_EQ(vaultList().size(), 2u);

    broker.disconnect("com.x", "acme", acme(), std::nullopt, [&] { ++done; });
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(secrets.hasItem("app.nimbril.mac.extension.com.x", "oauth.acme"));
    EXPECT_EQ(told, (std::vector<std::string>{"changed com.x", "changed com.x"}));
    std::vector<std::string> revoked;
    for (const auto& call : transport.calls) revoked.push_back(call.kind + " " + call.token);
    EXPECT_EQ(revoked, (std::vector<std::string>{"revoke rt-three000", "revoke rt-one00000", "revoke at-two00000"}));

    // Without a revocation address the sign-in is removed here only.
    store({stored("one00000", 0)});
    OAuthProvider local = acme();
    local.revokeUrl.reset();
    broker.disconnect("com.x", "acme", local, std::nullopt, [&] { ++done; });
    EXPECT_EQ(transport.calls.size(), 3u);
    EXPECT_TRUE(vaultList().empty());
}

// A keyring that answers later, as while its prompt waits for the person: the browser's page and
// the application hear of the sign-in once the keyring kept it, or that it did not.
class SlowKeyringSignIn : public ::testing::Test {
protected:
    SlowKeyringSignIn() {
        broker.onConnect = ([this](const std::string& ext, const std::string& title) {
            told.push_back("connected " + ext + " " + title);
        });
        broker.onFail = ([this](const std::string& ext, const std::string& title, const std::string& message) {
            told.push_back("failed " + ext + " " + title + ": " + message);
        });
        broker.onChange = ([](const std::string&) {});
        work.runAll();
    }

    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    std::shared_ptr<MemorySecretsStore> keyring = std::make_shared<MemorySecretsStore>();
    QueuedBackgroundWork work;
    BackgroundSecretsStore secrets{keyring, work};
    ScriptedOAuthTransport transport;
    FakeListener listener;
    OAuthCallbackServer server{listener, scheduler};
    std::vector<std::string> opened;
    std::vector<std::string> told;
    unsigned char counter = 0;
    BrowserOAuthBroker broker{{secrets, transport, server, clock, scheduler,
                               [this](const std::string& url) {
                                   opened.push_back(url);
                                   return true;
                               },
                               [this](std::size_t n) -> Result<std::string, RandomError> {
                                   std::string bytes(n, '\0');
                                   for (char& byte : bytes) byte = static_cast<char>(++counter);
                                   return bytes;
                               }}};
};

TEST_F(SlowKeyringSignIn, TheBrowsersPageWaitsForTheKeyringsAnswer) {
    const struct {
        bool keeps;
        OAuthPage page;
        std::string told;
    } cases[] = {
        {true,
         {200, "Acme is connected", "You can close this tab and go back to what you were doing."},
         "connected com.x Acme"},
        {false, OAuthPage::failed("Acme", "The keyring wouldn’t keep the sign-in."),
         "failed com.x Acme: The keyring wouldn’t keep the sign-in."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        told.clear();
        keyring->setAvailable(c.keeps);
        std::optional<Result<void, OAuthFailure>> started;
        broker.connect("com.x", "acme", acme(), "Acme", [&](Result<void, OAuthFailure> r) { started = r; });
        ASSERT_TRUE(started && started->ok());
        std::optional<OAuthPage> page;
        broker.callback("/oauth/callback", {{"state", queryValue(opened.back(), "state")}, {"code", "c"}},
                        [&](OAuthPage p) { page = p; });
        transport.answer(OAuthTokens{"at", std::nullopt, std::nullopt, std::nullopt});
        EXPECT_FALSE(page.has_value()) << "the page answered before the keyring did";
        EXPECT_TRUE(told.empty());
        work.runAll();
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(*page, c.page);
        EXPECT_EQ(told, std::vector<std::string>{c.told});
        EXPECT_EQ(broker.connections("com.x", "acme").size(), 1u);
    }
    keyring->setAvailable(true);
}

}  // namespace browser_oauth_broker_test
}  // namespace nimbril::testing
