// The open notch's search on an X server of the test's own: keys typed on the server pass the
// application's key filter, the search finds what was typed, and Return or Ctrl+Return acts on it.

#include "tests/app/notch_desktop_fixture.h"

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_view_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace {

class NotchSearchTest : public NotchDesktopTest {
protected:
    // Opens the first notch as its toggle key does, holding the keyboard.
    bool openWithKeyboard() {
        coordinator().activeController()->toggle();
        return eventually([&] { return site().viewModel().isExpanded() && site().panel().isActive(); });
    }

    // Posts a card over the local API as a client does; with a wait, its producer hears of a press
    // for up to a minute, which needs a button of the card's own to answer with.
    std::shared_ptr<FakeConnection> post(const std::string& body, bool waits) {
        WebhookServer* server = root->extensionHost().webhookServer();
        if (!server) return nullptr;
        auto connection = std::make_shared<FakeConnection>();
        server->received(server->accept(connection),
                         std::string(waits ? "POST /v1/vesks?await=60" : "POST /v1/vesks") +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + server->token() +
                             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        return connection;
    }

    void place(const std::vector<std::string>& keys) {
        NotchLayout layout = root->layoutStore().layout();
        for (const std::string& key : keys) layout.panel.push_back({key, PanelSize::Row, {}});
        root->layoutStore().replace(layout);
    }
};

TEST_F(NotchSearchTest, TypingQrThenReturnOpensTheQRCodeToolsPage) {
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    ASSERT_TRUE(openWithKeyboard());
    ASSERT_TRUE(client->xdotool("type qr"));
    ASSERT_TRUE(eventually([&] {
        const NotchViewModel& model = site().viewModel();
        return model.searchQuery() + model.pendingSearch() == QStringLiteral("qr");
    })) << "the letters start a search";
    EXPECT_EQ(site().viewModel().openToolID(), QStringLiteral("nimbril.search")) << "nothing opens before Return";

    ASSERT_TRUE(client->xdotool("key Return"));
    EXPECT_TRUE(eventually([&] { return site().viewModel().openToolID() == QStringLiteral("tool.qr"); }))
        << site().viewModel().openToolID().toStdString();
    EXPECT_TRUE(site().viewModel().isExpanded()) << "the tool's page shows in the open notch";
}

// What is typed, and whether another result comes first: Ctrl+Return still takes the capture.
struct CaptureCase {
    const char* name;
    const char* typed;
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class NotchCaptureTest : public NotchSearchTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(NotchCaptureTest, CtrlReturnAddsTheTypedLineToAPlacedChecklistAndItsProducerHearsAdd) {
    const std::string typed = GetParam().typed;
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    // The keyboard opens the panel on its first card; one that takes no typing leaves the letters
    // to the search.
    const auto first = post(R"({"id":"build","title":"Build","layout":"progress","data":{}})", false);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(parseResponse(first->sent.value_or("")).status, 200) << first->sent.value_or("");
    const auto waiting = post(
        R"({"id":"shopping","title":"Shopping","layout":"checklist","data":{"items":[{"id":"eggs","title":"Eggs"}],"addable":true},"actions":[{"id":"done","label":"Done"}]})",
        true);
    ASSERT_NE(waiting, nullptr);
    ASSERT_FALSE(waiting->sent.has_value()) << "the producer waits for a press";
    advance(1);
    ASSERT_TRUE(eventually([&] {
        return root->store().vesk("webhook/build") != nullptr && root->store().vesk("webhook/shopping") != nullptr;
    }));
    // Cards posted over HTTP are keyed under "webhook/"; only a placed one takes a line.
    place({"webhook/build", "webhook/shopping"});

    ASSERT_TRUE(openWithKeyboard());
    ASSERT_TRUE(client->xdotool("type " + typed));
    ASSERT_TRUE(eventually([&] {
        const NotchViewModel& model = site().viewModel();
        return model.searchQuery() + model.pendingSearch() == QString::fromStdString(typed);
    })) << "the letters start a search; entry query "
        << site().viewModel().entryQuery().toStdString();
    EXPECT_FALSE(waiting->sent.has_value()) << "typing alone adds nothing";
    ASSERT_TRUE(client->xdotool("key ctrl+Return"));

    ASSERT_TRUE(eventually([&] { return waiting->sent.has_value(); })) << "the producer was never answered";
    const Response answer = parseResponse(*waiting->sent);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body,
              JSONValue::object({{"id", "webhook/shopping"}, {"action", "add"}, {"label", "Add"}, {"input", typed}}));
    // The panel is left on the card the line went to, with no card's page open.
    EXPECT_TRUE(eventually([&] { return site().viewModel().selectedVeskID() == QStringLiteral("webhook/shopping"); }))
        << site().viewModel().selectedVeskID().toStdString();
    EXPECT_TRUE(site().viewModel().openVeskID().isEmpty()) << site().viewModel().openVeskID().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Typed, NotchCaptureTest,
                         ::testing::Values(
                             // Nothing else matches: the capture is the top hit.
                             CaptureCase{"NothingElseMatches", "milk"},
                             // The Build card is the top hit, yet Ctrl+Return takes the capture.
                             CaptureCase{"ACardMatchesFirst", "build"}),
                         [](const ::testing::TestParamInfo<CaptureCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace nimbril::testing
