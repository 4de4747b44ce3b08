// A sign-in in the running application: the root built by the application's own construction
// code over the Linux platform, with the real callback server on its fixed port, the real
// Node.js and runtime script, and an extension that signs in through `ctx.oauth`. Only the roads
// out of the computer are the test's: the browser opener records, the provider's https token
// endpoint is a scripted web client, and the keyring is in memory. The test plays the browser.
#include "app/app/app_root.h"
#include "app/app/linux_platform.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/oauth/oauth_callback_server.h"
#include "app/runtime/oauth/pkce.h"
#include "tests/runtime/oauth_browser.h"
#include "tests/runtime/webhook_test_support.h"
#include "tests/support/own_loopback.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace nimbril::testing {
namespace sign_in_end_to_end_test {

using namespace std::chrono_literals;

constexpr const char* kExtensionID = "dev.e2e.acme";
constexpr const char* kTokenURL = "https://auth.acme.example/token";
constexpr const char* kRevokeURL = "https://auth.acme.example/revoke";

// Shows its sign-in on one card (run: the token, or that there is none) and what its last press
// did on another, so neither write races the other.
constexpr const char* kSignInScript = R"(// Signs in to Acme and shows what it holds.
const card = (id, title, actions = []) => ({ id, title, layout: 'stat', data: { value: 1 }, actions });
export default {
  async run(ctx) {
    try {
      const connections = await ctx.oauth.connections('acme');
      if (connections.length === 0)
        return ctx.vesk.update(card('account', 'Not connected', [{ id: 'connect', label: 'Connect' }]));
      const answer = await ctx.oauth.token({ provider: 'acme' });
      ctx.vesk.update(card('account', `Token ${answer.token} for ${answer.connection.id}`,
                           [{ id: 'disconnect', label: 'Disconnect' }]));
    } catch (error) {
      ctx.vesk.update(card('account', `Failed: ${error.message}`));
    }
  },
  async action(ctx, press) {
    try {
      if (press.actionId === 'connect') await ctx.oauth.connect('acme');
      else await ctx.oauth.disconnect({ provider: 'acme' });
      ctx.vesk.update(card('log', `${press.actionId} answered`));
    } catch (error) {
      ctx.vesk.update(card('log', `Failed: ${error.message}`));
    }
  },
};
)";

// Whether this test may take the callback's port: another program holding it cannot be played.
bool callbackPortIsFree() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(OAuthCallbackServer::kPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

HttpAnswer jsonAnswer(const std::string& body) {
    HttpAnswer answer;
    answer.status = 200;
    answer.body = body;
    answer.headers = {{"Content-Type", "application/json"}};
    return answer;
}

class SignInEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    SignInEndToEnd() {
        ::setenv("NIMBRIL_SUPPORT_DIR", (temp / "support").c_str(), 1);
        ::setenv("HOME", (temp / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
        const nlohmann::json signIn = {{"title", "Acme"},           {"authorizeUrl", "https://acme.example/authorize"},
                                       {"tokenUrl", kTokenURL},     {"revokeUrl", kRevokeURL},
                                       {"clientId", "acme-client"}, {"scopes", {"read", "write"}}};
        temp.write("support/Extensions/acme/package.json",
                   nlohmann::json{{"type", "module"},
                                  {"nimbril",
                                   {{"id", kExtensionID},
                                    {"title", "Acme Board"},
                                    {"permissions", {{"network", {"auth.acme.example"}}}},
                                    {"oauth", {{"acme", signIn}}}}}}
                       .dump());
        temp.write("support/Extensions/acme/dist/index.js", kSignInScript);
        web.answer(kTokenURL,
                   jsonAnswer(R"({"access_token":"at-1","refresh_token":"rt-1","expires_in":3600,"scope":"read"})"));
        web.answer(kRevokeURL, HttpAnswer{200, "", HttpError::none, "", {}});
    }

    std::unique_ptr<AppRoot> startApplication() {
        AppRoot::Platform platform = linuxPlatform.platform("1.0.0");
        platform.secrets = secrets;
        platform.services.web = web;
        platform.services.destinations = opener;
        auto root = std::make_unique<AppRoot>(platform);
        NotchLayout layout = root->layoutStore().layout();
        layout.addToPanel(kExtensionID);
        root->layoutStore().replace(layout);
        root->start({});
        return root;
    }

    void stop(AppRoot& root) {
        bool stopped = false;
        root.stop([&] { stopped = true; });
        EXPECT_TRUE(runEvents(10, [&] { return stopped; }));
    }

    std::string title(AppRoot& root, const std::string& key) {
        const VeskPtr card = root.store().vesk(std::string(kExtensionID) + "/" + key);
        return card ? card->payload.title : "<no card>";
    }
    bool waitForTitle(AppRoot& root, const std::string& key, const std::string& expected) {
        return runEvents(30, [&] { return title(root, key) == expected; });
    }
    // Presses the card's button of that id.
    void press(AppRoot& root, const std::string& key, const std::string& actionID) {
        const VeskPtr card = root.store().vesk(std::string(kExtensionID) + "/" + key);
        ASSERT_NE(card, nullptr);
        for (const VeskAction& action : card->payload.actions)
            if (action.id == actionID) return root.extensionHost().perform(action, *card, std::nullopt);
        FAIL() << "no button " << actionID << " on " << card->payload.title;
    }

    // The browser the recording opener was asked for comes back to the callback with a code;
    // the page it is shown.
    Response comeBack(const std::string& code) {
        const std::string state = queryValue(opener.opened.back(), "state");
        auto page = std::async(std::launch::async, [state, code] {
            return browseCallbackPort("/oauth/callback?code=" + code + "&state=" + state);
        });
        if (!runEvents(20, [&] { return page.wait_for(0s) == std::future_status::ready; })) return {};
        return parseResponse(page.get());
    }

    std::vector<HttpRequest> requestsTo(const std::string& url) const {
        std::vector<HttpRequest> found;
        for (const HttpRequest& request : web.requests())
            if (request.url == url) found.push_back(request);
        return found;
    }

    // First, so the application's threads and its runtime's process start on it.
    OwnLoopback loopback;
    TempFolder temp;
    LinuxPlatform linuxPlatform;
    FakeHttpClient web;
    RecordingSystemDestinations opener;
    std::shared_ptr<MemorySecretsStore> secrets = std::make_shared<MemorySecretsStore>();
};

TEST_F(SignInEndToEnd, AnExtensionSignsInGetsATokenAndSignsOutWithARevocation) {
    if (!callbackPortIsFree()) GTEST_SKIP() << "port 47812 is taken by another program; the sign-in cannot be played";
    auto root = startApplication();
    ASSERT_TRUE(waitForTitle(*root, "account", "Not connected"))
        << title(*root, "account") << " / " << root->extensionHost().runtimeError().value_or("no runtime error");

    // Connecting opens the provider's page in the browser, with the challenge of a verifier only
    // the application holds.
    press(*root, "account", "connect");
    ASSERT_TRUE(waitForTitle(*root, "log", "connect answered")) << title(*root, "log");
    ASSERT_EQ(opener.opened.size(), 1u);
    const std::string page = opener.opened[0];
    EXPECT_TRUE(page.starts_with("https://acme.example/authorize?client_id=acme-client&")) << page;
    EXPECT_EQ(queryValue(page, "redirect_uri"), "http%3A%2F%2F127.0.0.1%3A47812%2Foauth%2Fcallback");
    EXPECT_EQ(queryValue(page, "code_challenge_method"), "S256");
    EXPECT_EQ(queryValue(page, "scope"), "read%20write");
    EXPECT_TRUE(web.requests().empty()) << "nothing is asked of the provider before the browser comes back";

    const Response done = comeBack("the-code");
    EXPECT_EQ(done.status, 200);
    EXPECT_NE(done.rawBody.find("Acme is connected"), std::string::npos) << done.rawBody;
    const std::vector<HttpRequest> exchanges = requestsTo(kTokenURL);
    ASSERT_EQ(exchanges.size(), 1u);
    const std::string form = exchanges[0].postBody.value_or("");
    EXPECT_EQ(formValue(form, "code"), "the-code");
    EXPECT_EQ(formValue(form, "grant_type"), "authorization_code");
    EXPECT_EQ(PKCE::challenge(formValue(form, "code_verifier")), queryValue(page, "code_challenge"));

    // The connection is in the keyring, never in a plain file; the extension runs again at once
    // and gets the token from it.
    EXPECT_NE(secrets->read("oauth.acme", kExtensionID), std::nullopt);
    ASSERT_TRUE(runEvents(30, [&] { return title(*root, "account").starts_with("Token at-1 for "); }))
        << title(*root, "account");
    EXPECT_EQ(requestsTo(kTokenURL).size(), 1u) << "a fresh token is not renewed";

    // Disconnecting revokes the refresh token and forgets the connection.
    press(*root, "account", "disconnect");
    ASSERT_TRUE(waitForTitle(*root, "log", "disconnect answered")) << title(*root, "log");
    const std::vector<HttpRequest> revocations = requestsTo(kRevokeURL);
    ASSERT_EQ(revocations.size(), 1u);
    EXPECT_EQ(revocations[0].postBody, "client_id=acme-client&token=rt-1");
    EXPECT_EQ(secrets->read("oauth.acme", kExtensionID), std::nullopt);
    EXPECT_TRUE(waitForTitle(*root, "account", "Not connected")) << title(*root, "account");
    stop(*root);
}

TEST_F(SignInEndToEnd, UninstallingTheExtensionRevokesItsSignIn) {
    if (!callbackPortIsFree()) GTEST_SKIP() << "port 47812 is taken by another program; the sign-in cannot be played";
    auto root = startApplication();
    ASSERT_TRUE(waitForTitle(*root, "account", "Not connected"))
        << title(*root, "account") << " / " << root->extensionHost().runtimeError().value_or("no runtime error");
    press(*root, "account", "connect");
    ASSERT_TRUE(waitForTitle(*root, "log", "connect answered")) << title(*root, "log");
    ASSERT_EQ(comeBack("the-code").status, 200);
    ASSERT_TRUE(runEvents(30, [&] { return title(*root, "account").starts_with("Token at-1 for "); }))
        << title(*root, "account");

    ASSERT_TRUE(root->extensionHost().uninstall(kExtensionID).ok());
    ASSERT_TRUE(runEvents(10, [&] { return !requestsTo(kRevokeURL).empty(); }));
    const std::vector<HttpRequest> revocations = requestsTo(kRevokeURL);
    ASSERT_EQ(revocations.size(), 1u);
    EXPECT_EQ(revocations[0].postBody, "client_id=acme-client&token=rt-1");
    EXPECT_EQ(secrets->read("oauth.acme", kExtensionID), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(temp / "support/Extensions/acme"));
    stop(*root);
}

}  // namespace sign_in_end_to_end_test
}  // namespace nimbril::testing
