// Notches on a desktop of two screens side by side: one window on each, made and dropped as
// screens come and go.

#include "tests/app/notch_desktop_fixture.h"

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/x11/x11_screen_source.h"
#include "tests/notch/fake_hint_windows.h"

#include <gtest/gtest.h>

#include <set>

namespace nimbril::testing {
namespace notch_screens_xvfb_test {

// One wide root that the test splits into two monitors, as a desktop does for two outputs.
class TwoScreensTest : public NotchDesktopTest {
protected:
    std::string startServer() override { return qtOnXvfb({"2304x800x24"}); }

    // The server lives as long as the program: every test starts from the whole root as one screen.
    void SetUp() override {
        NotchDesktopTest::SetUp();
        client->deleteMonitor("LEFT");
        client->deleteMonitor("RIGHT");
        client->sync();
        screensChanged();
    }

    void splitIntoTwo() {
        client->setMonitor("LEFT", {0, 0, 1280, 800}, {client->firstOutput()}, true);
        client->setMonitor("RIGHT", {1280, 0, 1024, 768}, {});
        client->sync();
    }

    // What Qt's screen signals do when the server's screens change.
    void screensChanged() { dynamic_cast<X11ScreenSource&>(desktop->desktop().screens).refresh(); }

    FakeHintWindows hints;

    std::set<std::uint32_t> notchScreens() {
        std::set<std::uint32_t> ids;
        for (auto* site : sites().installed()) ids.insert(site->controller().screenID);
        return ids;
    }
};

TEST_F(TwoScreensTest, EachScreenGetsItsOwnNotchAtItsTopCentre) {
    const auto desk = client->makeWindow({0, 0, 2304, 800}, 0x336699);
    client->map(desk);
    splitIntoTwo();
    screensChanged();
    ASSERT_EQ(desktop->desktop().screens.screens().size(), 2u);
    ASSERT_TRUE(startRoot());
    const std::string tree = windowTree();
    EXPECT_NE(tree.find("676x780+302+0"), std::string::npos) << tree;
    EXPECT_NE(tree.find("676x780+1454+0"), std::string::npos) << tree;
    EXPECT_EQ(notchScreens().size(), 2u) << "two screens never share a notch";
    EXPECT_TRUE(eventually([&] { return client->pixel({640, 6}) == 0 && client->pixel({1280 + 512, 6}) == 0; }));
    snapshot("two-screens", {0, 0, 2304, 800});
    client->unmap(desk);
}

TEST_F(TwoScreensTest, AScreenThatComesGetsANotchAtOnceAndOneThatGoesLosesIt) {
    client->setMonitor("LEFT", {0, 0, 1280, 800}, {client->firstOutput()}, true);
    client->sync();
    screensChanged();
    ASSERT_TRUE(startRoot());
    ASSERT_EQ(sites().installed().size(), 1u);

    client->setMonitor("RIGHT", {1280, 0, 1024, 768}, {});
    client->sync();
    screensChanged();
    EXPECT_EQ(sites().installed().size(), 2u) << "the new screen's notch comes at once";
    const auto both = notchScreens();
    // A second later every notch is rebuilt; the two stay.
    advance(NotchCoordinator::kSettleDelay);
    EXPECT_EQ(notchScreens(), both);

    client->deleteMonitor("RIGHT");
    client->sync();
    screensChanged();
    EXPECT_EQ(sites().installed().size(), 1u);
    EXPECT_TRUE(eventually([&] { return windowTree().find("676x780+1454+0") == std::string::npos; }));
}

TEST_F(TwoScreensTest, TheQuickAddHintShowsUnderTheNotchThatAddedNotUnderThePointer) {
    splitIntoTwo();
    screensChanged();
    useDesktop({.hints = &hints});
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    // A list that takes lines, posted over the local API.
    WebhookServer* server = root->extensionHost().webhookServer();
    ASSERT_NE(server, nullptr);
    const std::string body =
        R"({"id":"shopping","title":"Shopping","layout":"checklist","data":{"items":[],"addable":true}})";
    auto connection = std::make_shared<FakeConnection>();
    server->received(server->accept(connection),
                     "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + server->token() +
                         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    ASSERT_EQ(parseResponse(connection->sent.value_or("")).status, 200) << connection->sent.value_or("");
    // Only a placed card takes a line; cards posted over HTTP are keyed under "webhook/".
    NotchLayout layout = root->layoutStore().layout();
    layout.panel.push_back({"webhook/shopping", PanelSize::Row, {}});
    root->layoutStore().replace(layout);

    QtNotchSite* left = nullptr;
    for (auto* site : sites().installed())
        if (site->panel().frame().x < 1280) left = site;
    ASSERT_NE(left, nullptr);
    // The pointer rests on the right screen while the left notch takes the line.
    ASSERT_TRUE(client->xdotool("mousemove 1800 400"));
    left->controller().quickAdd();
    ASSERT_TRUE(eventually([&] { return left->panel().isKey(); }));
    ASSERT_TRUE(client->xdotool("type milk"));
    ASSERT_TRUE(client->xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return !hints.shown.empty(); }));
    EXPECT_EQ(hints.shown.back().label, (HintLabel{"Added to Shopping", std::nullopt}));
    const Rect frame = hints.shown.back().frame;
    EXPECT_DOUBLE_EQ(frame.x + frame.width / 2, 640) << "centred on the left screen";
}

}  // namespace notch_screens_xvfb_test
}  // namespace nimbril::testing
