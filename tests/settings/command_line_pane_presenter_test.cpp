#include "app/settings/panes/command_line_pane_presenter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/settings/support/settings_gallery_fixtures.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace command_line_pane_presenter_test {

using SendState = CommandLinePanePresenter::SendState;

class CommandLinePaneTest : public ::testing::Test {
protected:
    CommandLinePanePresenter make(std::optional<std::uint16_t> hostPort = std::nullopt) {
        return CommandLinePanePresenter({temp / "webhook.json", std::nullopt, [hostPort] { return hostPort; }, web,
                                         pasteboard, scheduler, &command, [this] { return serverProblem; }});
    }

    testing::TempFolder temp;
    FakeHttpClient web;
    MemoryPasteboard pasteboard;
    ManualClock clock{100};
    ManualScheduler scheduler{clock};
    FixtureVeskCommandDirectory command;
    std::optional<std::string> serverProblem;
};

// Waiting for the runtime is said only while the server may still come; one that could not start
// says why, whether or not an endpoint file of an earlier run is there.
TEST_F(CommandLinePaneTest, AServerThatCouldNotStartSaysWhyInsteadOfWaiting) {
    auto pane = make();
    pane.appeared();
    EXPECT_TRUE(pane.isWaiting());
    EXPECT_FALSE(pane.serverProblem());
    serverProblem = "Could not write webhook.json.";
    EXPECT_FALSE(pane.isWaiting());
    EXPECT_EQ(pane.serverProblem(), "Could not write webhook.json.");
    testing::writeText(temp / "webhook.json", R"({"port": 47820, "token": "abcdef0123456789"})");
    pane.appeared();
    EXPECT_FALSE(pane.isWaiting());
    EXPECT_EQ(pane.serverProblem(), "Could not write webhook.json.");
    serverProblem.reset();
    EXPECT_FALSE(pane.isWaiting()) << "the file was read";
}

TEST_F(CommandLinePaneTest, NothingIsSentWhileNothingIsServed) {
    auto pane = make(47813);
    pane.appeared();
    EXPECT_TRUE(pane.isServing());
    EXPECT_TRUE(pane.canSend());
    serverProblem = "Nimbril can't make its support folder.";
    EXPECT_FALSE(pane.isServing());
    EXPECT_FALSE(pane.canSend());
    pane.sendTestVesk();
    EXPECT_TRUE(web.requests().empty());
    EXPECT_EQ(pane.sendState(), SendState::idle);
}

TEST_F(CommandLinePaneTest, TheDocumentationsPayloadPageIsLinkedWhenThereIsDocumentation) {
    const struct Case {
        std::optional<std::string> docs;
        std::optional<std::string> link;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"https://nimbril.app/docs/", "https://nimbril.app/docs/reference/webhooks/"},
        {"https://example.org/guide", "https://example.org/guide/reference/webhooks/"},
    };
    for (const Case& c : cases) {
        CommandLinePanePresenter pane({temp / "webhook.json", std::nullopt, [] { return std::nullopt; }, web,
                                       pasteboard, scheduler, &command, [] { return std::nullopt; }, c.docs});
        EXPECT_EQ(pane.payloadFormatLink(), c.link) << c.docs.value_or("none");
    }
}

TEST_F(CommandLinePaneTest, WithoutTheFileTheHostsPortAndThePlaceholderGetA401) {
    auto pane = make(47813);
    pane.appeared();
    EXPECT_FALSE(pane.hasConfig());
    EXPECT_EQ(pane.endpointURL(), "http://127.0.0.1:47813/v1/vesks");
    HttpAnswer refused;
    refused.status = 401;
    web.answer("http://127.0.0.1:47813/v1/vesks", refused);
    pane.sendTestVesk();
    ASSERT_EQ(web.requests().size(), 1u);
    const HttpRequest& sent = web.requests()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.timeoutSeconds, 60);
    EXPECT_EQ(sent.headers[0], (std::pair<std::string, std::string>{"Authorization", "Bearer <token>"}));
    const auto body = nlohmann::json::parse(*sent.postBody);
    EXPECT_EQ(body["title"], "Test vesk");
    EXPECT_EQ(body["state"], "attention");
    EXPECT_EQ(body["data"]["value"]["value"], "It works");
    EXPECT_FALSE(body.contains("id"));
    EXPECT_EQ(pane.sendState(), SendState::failed);
    EXPECT_EQ(pane.sendMessage(), "Server returned 401");
}

TEST_F(CommandLinePaneTest, TheFilesTokenIsSentAndNothingListeningCannotBeReached) {
    testing::writeText(temp / "webhook.json", R"({"port": 47820, "token": "abcdef0123456789"})");
    auto pane = make(47813);
    pane.appeared();
    EXPECT_TRUE(pane.hasConfig());
    EXPECT_EQ(pane.endpointURL(), "http://127.0.0.1:47820/v1/vesks");
    EXPECT_NE(pane.maskedCurlExample().find("Bearer \u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022456789\""),
              std::string::npos);
    web.holdAnswers();
    pane.sendTestVesk();
    EXPECT_EQ(pane.sendState(), SendState::sending);
    pane.sendTestVesk();
    EXPECT_EQ(web.requests().size(), 1u) << "no second send while one is under way";
    EXPECT_EQ(web.requests()[0].headers[0].second, "Bearer abcdef0123456789");
    web.release();
    EXPECT_EQ(pane.sendState(), SendState::failed);
    EXPECT_EQ(pane.sendMessage(), "Couldn\u2019t reach Nimbril");
    HttpAnswer accepted;
    accepted.status = 200;
    web.answer("http://127.0.0.1:47820/v1/vesks", accepted);
    pane.sendTestVesk();
    EXPECT_EQ(pane.sendState(), SendState::sent);
    EXPECT_EQ(pane.sendMessage(), "Sent. Look at the notch.");
    // Back on the pane after another one, the last answer is gone; a send under way still answers.
    pane.appeared();
    EXPECT_EQ(pane.sendState(), SendState::idle);
    EXPECT_EQ(pane.sendMessage(), "");
    web.holdAnswers();
    pane.sendTestVesk();
    pane.appeared();
    EXPECT_EQ(pane.sendState(), SendState::sending);
    web.release();
    EXPECT_EQ(pane.sendMessage(), "Sent. Look at the notch.");
}

TEST_F(CommandLinePaneTest, ASecondCopyDoesNotLengthenTheFirstsConfirmation) {
    auto pane = make();
    pane.copy("example", "first");
    scheduler.advance(0.5);
    pane.copy("example", "second");
    EXPECT_EQ(pasteboard.plainText(), "second");
    EXPECT_TRUE(pane.copied("example"));
    scheduler.advance(0.69);
    EXPECT_TRUE(pane.copied("example"));
    scheduler.advance(0.02);
    EXPECT_FALSE(pane.copied("example")) << "1.2 s after the first press";
    EXPECT_FALSE(pane.copied("endpoint"));
}

TEST_F(CommandLinePaneTest, ADismissedPromptShowsNothingAndCopyFullPathKeepsAnEarlierError) {
    struct Failing final : VeskCommandDirectory {
        VeskCommandStatus status() const override { return {VeskCommandStatus::Kind::taken, "/usr/bin/vesk"}; }
        std::filesystem::path link() const override { return "/l/vesk"; }
        bool linkFolderOnSearchPath() const override { return false; }
        void refresh() override {}
        VeskCommandResult<std::filesystem::path> installCopy() override { return std::filesystem::path("/c/vesk"); }
        void linkOntoPath(Done done) override { done(next); }
        void unlinkFromPath(Done done) override { done(next); }
        void setOnStatusChanged(std::function<void()>) override {}
        VeskCommandResult<void> next = VeskCommandResult<void>::success();
    } failing;
    CommandLinePanePresenter pane(
        {temp / "webhook.json", std::nullopt, [] { return std::nullopt; }, web, pasteboard, scheduler, &failing});
    failing.next = VeskCommandError{VeskCommandError::Kind::cancelled, {}};
    pane.addToPath();
    EXPECT_FALSE(pane.isWorking());
    EXPECT_FALSE(pane.commandError());
    failing.next = VeskCommandError{VeskCommandError::Kind::failed, "pkexec failed"};
    pane.addToPath();
    ASSERT_TRUE(pane.commandError());
    const std::string earlier = *pane.commandError();
    pane.copyFullPath();
    EXPECT_EQ(pasteboard.plainText(), "/c/vesk");
    EXPECT_EQ(pane.commandError(), earlier);
    failing.next = VeskCommandResult<void>::success();
    pane.removeFromPath();
    EXPECT_FALSE(pane.commandError()) << "the next add or remove clears the line";
}

}  // namespace command_line_pane_presenter_test
}  // namespace nimbril
