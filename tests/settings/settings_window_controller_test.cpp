#include "app/settings/settings_window_controller.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/shell/app_activation.h"
#include "tests/settings/settings_window_fixture.h"

namespace nimbril {
namespace settings_window_controller_test {

// Records what the controller asks of its windows; a test closes the window as the person would.
struct RecordingWindows final : SettingsWindowFactory {
    struct Window final : SettingsWindowHandle {
        RecordingWindows& owner;
        explicit Window(RecordingWindows& o) : owner(o) {}
        ~Window() override { ++owner.destroyed; }
        void raise() override { ++owner.raises; }
        void bringForward() override { ++owner.broughtForward; }
        void close() override {
            auto closed = owner.closed;
            closed();
        }
    };
    std::unique_ptr<SettingsWindowHandle> make(SettingsWindowContents contents) override {
        ++made;
        shownPane = contents.selection.pane();
        arrange = contents.onArrange;
        closed = contents.onClose;
        frames = &contents.frames;
        return std::make_unique<Window>(*this);
    }
    int made = 0;
    int raises = 0;
    int broughtForward = 0;
    int destroyed = 0;
    SettingsPane shownPane = SettingsPane::general;
    std::function<void()> arrange;
    std::function<void()> closed;
    SettingsWindowFrameStore* frames = nullptr;
};

struct ControllerTest : ::testing::Test {
    RecordingWindows windows;
    AppActivation activation;
    testing::SettingsWindowFixture services;
    testing::TempFolder& folder = services.folder;
    LaunchAtLogin& launchAtLogin = services.launchAtLogin;
    SettingsWindowController controller{windows, activation, services.services()};
};

TEST_F(ControllerTest, ShowMakesOneWindowOnTheAskedPaneAndCountsItOnce) {
    controller.show({SettingsPane::agents});
    EXPECT_EQ(windows.made, 1);
    EXPECT_EQ(windows.shownPane, SettingsPane::agents);
    EXPECT_EQ(activation.count(), 1);
    EXPECT_EQ(launchAtLogin.status().kind, LaunchAtLogin::Status::Kind::disabled);

    controller.show({SettingsPane::about});
    EXPECT_EQ(windows.made, 1);
    EXPECT_EQ(activation.count(), 1);
    EXPECT_EQ(windows.raises, 2);
    EXPECT_EQ(controller.selection().pane(), SettingsPane::about);
}

// A request for the pane on screen brings it forward, to look afresh; one for another pane only
// raises the window, whose new pane is made and looks for itself.
TEST_F(ControllerTest, ARequestForThePaneOnScreenBringsItForward) {
    controller.show({SettingsPane::agents});
    EXPECT_EQ(windows.raises, 1);
    EXPECT_EQ(windows.broughtForward, 0) << "a window just made shows its pane for the first time";
    controller.show({SettingsPane::agents});
    EXPECT_EQ(windows.raises, 1);
    EXPECT_EQ(windows.broughtForward, 1);
    controller.show({SettingsPane::about});
    EXPECT_EQ(windows.raises, 2);
    EXPECT_EQ(windows.broughtForward, 1);
    controller.show({SettingsPane::about});
    EXPECT_EQ(windows.broughtForward, 2);
}

TEST_F(ControllerTest, EveryShowingReadsLaunchAtLoginAgain) {
    controller.show({});
    std::filesystem::create_directories(folder.path() / "autostart");
    std::ofstream(folder.path() / "autostart" / "nimbril.desktop") << "[Desktop Entry]\n";
    controller.show({});
    EXPECT_EQ(launchAtLogin.status().kind, LaunchAtLogin::Status::Kind::enabled);
}

TEST_F(ControllerTest, ShowingThePaneOnScreenTellsNoOne) {
    controller.show({SettingsPane::general});
    int changes = 0;
    controller.selection().onChanged = [&] { ++changes; };
    controller.show({SettingsPane::general});
    EXPECT_EQ(changes, 0);
}

TEST_F(ControllerTest, OnlyGivenValuesAreWritten) {
    controller.show({SettingsPane::extensions, std::string("weather"), std::filesystem::path("/tmp/p.nimbril"),
                     std::string("entry")});
    controller.show({SettingsPane::extensions});
    EXPECT_EQ(controller.selection().extensionID(), "weather");
    EXPECT_EQ(controller.selection().pendingInstall(), std::filesystem::path("/tmp/p.nimbril"));
    EXPECT_EQ(controller.selection().browseEntryID(), "entry");
}

TEST_F(ControllerTest, ClosingForgetsTheWindowAndTheNextShowMakesANewOne) {
    controller.show({SettingsPane::extensions, std::string("weather")});
    windows.closed();
    EXPECT_FALSE(controller.isOpen());
    EXPECT_EQ(windows.destroyed, 1);
    EXPECT_EQ(activation.count(), 0);

    controller.show({SettingsPane::general});
    EXPECT_EQ(windows.made, 2);
    EXPECT_EQ(activation.count(), 1);
    // The selection outlives the window.
    EXPECT_EQ(controller.selection().extensionID(), "weather");
}

TEST_F(ControllerTest, AClosingReportedTwiceOrWithACountAtZeroStaysAtZero) {
    controller.show({});
    auto closed = windows.closed;
    activation.release();  // another part of the application gave back more than it held
    closed();
    closed();
    EXPECT_EQ(activation.count(), 0);
}

TEST_F(ControllerTest, AnotherCountedWindowKeepsTheActivation) {
    activation.take();
    controller.show({});
    windows.closed();
    EXPECT_EQ(activation.count(), 1);
}

TEST_F(ControllerTest, ArrangingClosesTheWindowBeforeTheEditorOpens) {
    bool openWhenArranging = true;
    controller.onArrange = [&] { openWhenArranging = controller.isOpen(); };
    controller.show({SettingsPane::extensions});
    windows.arrange();
    EXPECT_FALSE(openWhenArranging);
    EXPECT_EQ(activation.count(), 0);
}

TEST_F(ControllerTest, AWindowLeftOpenAtTheEndGivesItsHoldBack) {
    {
        SettingsWindowController other{windows, activation, services.services()};
        other.show({});
        EXPECT_EQ(activation.count(), 1);
    }
    EXPECT_EQ(activation.count(), 0);
}

TEST(ControllerFramesTest, EveryWindowIsGivenTheRunsFrameStore) {
    RecordingWindows windows;
    AppActivation activation;
    testing::SettingsWindowFixture services;
    const SettingsWindowFrameStore* frames = &services.frames;
    SettingsWindowController controller{windows, activation, services.services()};
    controller.show({SettingsPane::general});
    EXPECT_EQ(windows.frames, frames);
    windows.closed();
    windows.frames = nullptr;
    controller.show({SettingsPane::about});
    EXPECT_EQ(windows.made, 2);
    EXPECT_EQ(windows.frames, frames) << "a window made again finds where the last was left";
}

}  // namespace settings_window_controller_test
}  // namespace nimbril
