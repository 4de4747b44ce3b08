// The browser broker end to end: the callback server on its real port, the Qt web client, and a
// provider on an ephemeral loopback port; the test plays the browser.
#include "app/platform/network/curl_http_client.h"
#include "app/platform/qt_scheduler.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/sockets/socket_loopback_listener.h"
#include "app/runtime/oauth/browser_oauth_broker.h"
#include "app/runtime/oauth/http_oauth_transport.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/runtime/oauth_browser.h"
#include "tests/runtime/webhook_test_support.h"
#include "tests/support/own_loopback.h"
#include "tests/support/qt_event_loop.h"

#include <chrono>
#include <future>

namespace nimbril::testing {
namespace oauth_loopback_test {

TEST(OAuthLoopback, SignsInGetsATokenAndDisconnectsWithARevocation) {
    ensureCoreApplication();
    const OwnLoopback loopback;
    LoopbackHttpServer provider;
    provider.route("/token", {200,
                              {{"Content-Type", "application/json"}},
                              R"({"access_token":"at-1","refresh_token":"rt-1","expires_in":3600})"});
    provider.route("/revoke", {200, {}, ""});
    OAuthProvider config;
    config.title = "Acme";
    config.clientId = "cid";
    config.authorizeUrl = "https://acme.example/authorize";
    config.tokenUrl = provider.url("/token");
    config.revokeUrl = provider.url("/revoke");

    SystemClock clock;
    QtScheduler scheduler(clock);
    SocketLoopbackListener listener;
    OAuthCallbackServer server(listener, scheduler);
    CurlHttpClient web;
    HttpOAuthTransport transport(web);
    MemorySecretsStore secrets;
    std::vector<std::string> opened;
    BrowserOAuthBroker broker({secrets, transport, server, clock, scheduler,
                               [&opened](const std::string& url) {
                                   opened.push_back(url);
                                   return true;
                               },
                               secureRandomBytes});
    std::vector<std::string> told;
    broker.onConnect = [&](const std::string& ext, const std::string&) { told.push_back("connected " + ext); };
    broker.onFail = [&](const std::string&, const std::string&, const std::string& m) { told.push_back(m); };
    broker.onChange = [&](const std::string& ext) { told.push_back("changed " + ext); };

    std::optional<Result<void, OAuthFailure>> started;
    broker.connect("com.example.acme", "acme", config, "Acme", [&](Result<void, OAuthFailure> r) { started = r; });
    ASSERT_TRUE(started.has_value());
    if (!started->ok() && started->error().kind == OAuthFailure::Kind::portBusy)
        GTEST_SKIP() << "port 47812 is taken by another program; the sign-in cannot be played here";
    ASSERT_TRUE(started->ok());
    ASSERT_EQ(opened.size(), 1u);
    const std::string state = queryValue(opened[0], "state");
    const std::string challenge = queryValue(opened[0], "code_challenge");

    // Another path is not the callback; then the browser comes back with the code.
    auto stray = std::async(std::launch::async, [] { return browseCallbackPort("/favicon.ico"); });
    ASSERT_TRUE(runEvents(20, [&] { return stray.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(parseResponse(stray.get()).status, 404);
    auto back = std::async(std::launch::async,
                           [state] { return browseCallbackPort("/oauth/callback?code=the-code&state=" + state); });
    ASSERT_TRUE(runEvents(20, [&] { return back.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    const Response page = parseResponse(back.get());
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.rawBody.find("Acme is connected"), std::string::npos) << page.rawBody;
    EXPECT_EQ(told, std::vector<std::string>{"connected com.example.acme"});

    // The provider saw the verifier that matches the challenge the browser carried.
    ASSERT_EQ(provider.received().size(), 1u);
    const std::string exchanged = provider.received()[0].body;
    EXPECT_EQ(formValue(exchanged, "code"), "the-code");
    EXPECT_EQ(PKCE::challenge(formValue(exchanged, "code_verifier")), challenge);
    EXPECT_TRUE(runEvents(5, [&] { return !server.isListening(); }));

    std::optional<Result<std::optional<OAuthToken>, OAuthFailure>> token;
    broker.token("com.example.acme", "acme", config, std::nullopt, [&](auto r) { token = r; });
    ASSERT_TRUE(token && token->ok() && token->value());
    EXPECT_EQ(token->value()->accessToken, "at-1");

    bool disconnected = false;
    broker.disconnect("com.example.acme", "acme", config, std::nullopt, [&] { disconnected = true; });
    ASSERT_TRUE(runEvents(20, [&] { return disconnected; }));
    ASSERT_EQ(provider.received().size(), 2u);
    EXPECT_EQ(provider.received()[1].body, "client_id=cid&token=rt-1");
    EXPECT_EQ(provider.received()[1].header("Authorization"), "Bearer rt-1");
    EXPECT_TRUE(broker.connections("com.example.acme", "acme").empty());
}

}  // namespace oauth_loopback_test
}  // namespace nimbril::testing
