// The system-wide keys on an X server of the test's own: the toggle key opens the notch with the
// keyboard from whatever window has it, typing goes to the search, Escape hands the keyboard back;
// the hide key hides and the toggle key brings the notch back open in one press.

#include "tests/app/notch_desktop_fixture.h"

#include "app/notch/notch_view_model.h"
#include "app/platform/hotkeys/global_hot_key_manager.h"
#include "app/platform/x11/xcb_connection.h"
#include "app/platform/x11/xcb_hot_key_grabber.h"

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace hot_key_xvfb_test {

constexpr std::uint32_t kGreen = 0x00FF00;

class HotKeyTest : public NotchDesktopTest {
protected:
    void SetUp() override {
        NotchDesktopTest::SetUp();
        auto connection = XcbConnection::open(display);
        ASSERT_TRUE(connection.ok());
        grabber = std::make_unique<XcbHotKeyGrabber>(std::move(*connection));
        manager = std::make_unique<GlobalHotKeyManager>(*grabber);
        hotKeys = manager.get();
    }
    void TearDown() override {
        NotchDesktopTest::TearDown();
        manager.reset();
        grabber.reset();
    }

    // A window of the person's own, holding the keyboard.
    xcb_window_t focusedWindow() {
        const auto person = client->makeWindow({0, 400, 300, 200}, kGreen);
        client->map(person);
        client->focus(person);
        client->sync();
        EXPECT_TRUE(eventually([&] { return client->inputFocus() == person; }));
        return person;
    }

    std::unique_ptr<XcbHotKeyGrabber> grabber;
    std::unique_ptr<GlobalHotKeyManager> manager;
};

TEST_F(HotKeyTest, TheToggleKeyOpensTheNotchWithTheKeyboardAndEscapeHandsItBack) {
    const xcb_window_t person = focusedWindow();
    ASSERT_TRUE(startRoot());
    ASSERT_TRUE(manager->isRegistered(GlobalHotKeyManager::Slot::toggle));
    const auto ours = static_cast<xcb_window_t>(site().panel().winId());

    // The default toggle key: Ctrl+Super+B.
    ASSERT_TRUE(client->xdotool("key ctrl+super+b"));
    EXPECT_TRUE(eventually([&] { return site().viewModel().isExpanded(); }));
    EXPECT_TRUE(eventually([&] { return client->inputFocus() == ours; }));

    ASSERT_TRUE(client->xdotool("type ab"));
    EXPECT_TRUE(eventually([&] { return site().viewModel().openToolID() == QStringLiteral("nimbril.search"); }));

    ASSERT_TRUE(client->xdotool("key Escape"));
    ASSERT_TRUE(client->xdotool("key Escape"));
    EXPECT_TRUE(eventually([&] { return !site().viewModel().isExpanded(); }));
    EXPECT_TRUE(eventually([&] { return client->inputFocus() == person; }));
}

TEST_F(HotKeyTest, HidingThenTheToggleKeyShowsAndOpensInOnePress) {
    focusedWindow();
    ASSERT_TRUE(startRoot());
    // The default hide key: Ctrl+Alt+Shift+B, with Caps Lock on as well.
    ASSERT_TRUE(client->xdotool("key Caps_Lock key ctrl+alt+shift+b key Caps_Lock"));
    EXPECT_TRUE(eventually([&] { return coordinator().isHiddenByUser(); }));
    EXPECT_TRUE(eventually([&] { return !site().panel().isVisible(); }));

    ASSERT_TRUE(client->xdotool("key ctrl+super+b"));
    EXPECT_TRUE(eventually([&] { return !coordinator().isHiddenByUser() && site().viewModel().isExpanded(); }));
}

}  // namespace hot_key_xvfb_test
}  // namespace nimbril::testing
