#include "app/app/app_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/log.h"
#include "app/platform/recent_log.h"
#include "app/runtime/extension_host.h"
#include "app/shell/shell.h"
#include "tests/app/fake_app_platform.h"
#include "tests/runtime/webhook_test_support.h"

namespace nimbril::testing {
namespace app_shell_test {

constexpr const char* kQuestion =
    R"({"layout":"progress","data":{},"id":"q","title":"Deploy?","actions":[{"id":"yes","label":"Yes"}]})";

// The root's shell over fakes: what a press or a dismissal does reaches the local API.
class AppShellTest : public ::testing::Test, protected FakeAppPlatform {
protected:
    // Sends a request the way a client does and keeps the connection, which a held request
    // answers later.
    std::shared_ptr<FakeConnection> send(AppRoot& root, const std::string& target, const std::string& body) {
        WebhookServer* server = root.extensionHost().webhookServer();
        EXPECT_NE(server, nullptr);
        auto connection = std::make_shared<FakeConnection>();
        if (!server) return connection;
        const auto id = server->accept(connection);
        server->received(id, "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                 server->token() + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                                 body);
        return connection;
    }

    static std::optional<VeskAction> button(const Vesk& card, const std::string& id) {
        for (const VeskAction& action : card.payload.actions)
            if (action.id == id) return action;
        return std::nullopt;
    }
};

TEST_F(AppShellTest, APressOnAWaitingCardAnswersTheRequestWithTheAction) {
    AppRoot root(platform());
    root.start({.noRuntime = true});
    const auto waiting = send(root, "/v1/vesks?await=30&from=Terminal", kQuestion);
    ASSERT_FALSE(waiting->sent) << "answered before any press";
    const VeskPtr card = root.store().vesk("webhook/q");
    ASSERT_TRUE(card);

    root.interactions().perform(*card, *button(*card, "yes"), std::nullopt);

    const Response answer = parseResponse(waiting->sent.value_or(""));
    EXPECT_EQ(answer.status, 200) << answer.rawBody;
    EXPECT_EQ(answer.body, JSONValue::object({{"id", "webhook/q"}, {"action", "yes"}, {"label", "Yes"}}));
}

TEST_F(AppShellTest, DismissingAWaitingCardEndsTheRequestAsGone) {
    AppRoot root(platform());
    root.start({.noRuntime = true});
    const auto waiting = send(root, "/v1/vesks?await=30&from=Terminal", kQuestion);
    const VeskPtr card = root.store().vesk("webhook/q");
    ASSERT_TRUE(card);

    root.interactions().dismiss(*card);

    EXPECT_FALSE(root.store().vesk("webhook/q"));
    EXPECT_EQ(parseResponse(waiting->sent.value_or("")).status, 410);
}

TEST_F(AppShellTest, AMutedSenderStaysMutedInTheNextRun) {
    {
        AppRoot root(platform());
        root.start({.noRuntime = true});
        send(root, "/v1/vesks?from=Terminal", R"({"id":"d","title":"Deploy","layout":"stat","data":{"value":1}})");
        const VeskPtr card = root.store().vesk("webhook/d");
        ASSERT_TRUE(card);
        root.interactions().mute(card->source);
        EXPECT_TRUE(root.store().vesks().empty());
    }
    AppRoot next(platform());
    next.start({.noRuntime = true});
    EXPECT_EQ(next.store().mutedSources(), std::set<std::string>{"webhook:Terminal"});
}

TEST_F(AppShellTest, TheDemoPostsItsCardsOnTheirTimelineAndTheStoreLogsEachPublish) {
    std::vector<std::string> publishes;
    const LogSink previous = setLogSink([&publishes](const LogRecord& record) {
        if (record.category == "app.nimbril.mac.store" && record.message.rfind("publish ", 0) == 0)
            publishes.push_back(record.message);
    });
    {
        AppRoot root(platform());
        root.start({.noRuntime = true, .demo = true});
        scheduler.advance(0.5);
        const auto ids = [&root] {
            std::vector<std::string> shown;
            for (const VeskPtr& card : root.store().vesks()) shown.push_back(card->id());
            std::sort(shown.begin(), shown.end());
            return shown;
        };
        EXPECT_EQ(ids(), (std::vector<std::string>{"dev.nimbril.calendar/next", "dev.nimbril.claude-code/api-refactor",
                                                   "dev.nimbril.stripe/revenue-today"}));
        EXPECT_FALSE(publishes.empty());
        for (int second = 0; second < 10; ++second) scheduler.advance(1);
        EXPECT_TRUE(root.store().vesk("dev.nimbril.vercel/deploy-web"));
    }
    setLogSink(previous);
}

TEST_F(AppShellTest, TheDiagnosticsTellTheVersionSystemLayoutLogAndCrashWithoutTheHome) {
    const std::string home = (temp / "home").string();
    RecentLog recent;
    recent.add(clock.now() - 60, {LogLevel::Info, "app.nimbril.mac.app", "read " + home + "/.config/a.json"});
    recent.add(clock.now() - 31 * 60, {LogLevel::Info, "app.nimbril.mac.app", "too old"});
    std::filesystem::create_directories(temp / "system");
    std::ofstream(temp / "system/os-release") << "NAME=Debian\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n";
    std::ofstream(temp / "system/product_name") << "Desk 9000\n";
    std::filesystem::create_directories(temp / "support/CrashReports");
    std::ofstream(temp / "support/CrashReports/Nimbril-1.ips") << R"({"app_version":"1.0.0"})"
                                                               << "\n"
                                                               << R"({"termination":{"indicator":"Abort trap: 6"}})";
    AppRoot::Platform faces = platform();
    faces.recentLog = recent;
    faces.osRelease = temp / "system/os-release";
    faces.productName = temp / "system/product_name";
    AppRoot root(std::move(faces));
    root.start({.noRuntime = true});
    NotchLayout layout;
    layout.addToPanel("builtin.timer");
    layout.tools = {"nimbril.qr"};
    root.layoutStore().replace(layout);

    const std::string text = root.feedbackDiagnostics();
    const std::string expectedStart =
        "Nimbril 1.0.0 (?)\nDebian GNU/Linux 12 (bookworm)\nComputer Desk 9000, no notch\nPlaced: builtin.timer\n"
        "Tray: nimbril.qr\n";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart) << text;
    EXPECT_NE(text.find("info [app] read ~/.config/a.json"), std::string::npos) << text;
    EXPECT_EQ(text.find("too old"), std::string::npos);
    EXPECT_EQ(text.find(home), std::string::npos);
    const std::string crash = "\n\nCrash, time unknown, Nimbril 1.0.0 (?)\nAbort trap: 6";
    EXPECT_EQ(text.substr(text.size() - crash.size()), crash) << text;
}

}  // namespace app_shell_test
}  // namespace nimbril::testing
