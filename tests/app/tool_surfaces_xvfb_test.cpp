// The QR, mirror and teleprompter tools in the running application, on an X server of the test's
// own: a QR code made into the private folder and read back onto the real clipboard; the mirror
// over the Qt camera backend on a machine without a camera, over scripted cameras when one
// starts; the teleprompter's roll and hold, as the notch opens their pages and collapses.

#include "tests/app/notch_desktop_fixture.h"

#include "app/app/linux_platform.h"
#include "app/notch/notch_window_controller.h"
#include "app/notch/tool_surface_host.h"
#include "app/platform/camera/qt_cameras.h"
#include "app/platform/camera/scripted_cameras.h"
#include "app/tools/calls/mirror_camera.h"
#include "app/tools/calls/mirror_surface_model.h"
#include "app/tools/calls/mirror_tool.h"
#include "app/tools/calls/prompter.h"
#include "app/tools/calls/teleprompter_surface_model.h"
#include "app/tools/calls/teleprompter_tool.h"
#include "app/base/file_url.h"
#include "app/tools/qr/qr_image_folder.h"
#include "app/tools/qr/qr_tool.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMediaDevices>

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace {

class ToolSurfacesTest : public NotchDesktopTest {
protected:
    void openOnActiveNotch(const std::string& tool) {
        coordinator().withActiveController([&tool](NotchWindowController& notch) { notch.openTool(tool); });
    }
    ToolSurfaceHost* surfaces() {
        QQuickItem* view = site().panel().view();
        return view ? qobject_cast<ToolSurfaceHost*>(view->property("toolSurfaces").value<QObject*>()) : nullptr;
    }
};

TEST_F(ToolSurfacesTest, TheRealCallToolsAreRegistered) {
    ASSERT_TRUE(startRoot());
    EXPECT_NE(std::dynamic_pointer_cast<MirrorTool>(root->tools().tool("tool.mirror")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TeleprompterTool>(root->tools().tool("tool.teleprompter")), nullptr);
    EXPECT_NE(surfaces(), nullptr) << "every notch view gets its tool surfaces";
}

TEST_F(ToolSurfacesTest, AQRCodeOfACopiedAddressIsWrittenPrivatelyAndReadsBackOntoTheClipboard) {
    ASSERT_TRUE(startRoot());
    ASSERT_NE(std::dynamic_pointer_cast<QRTool>(root->tools().tool("tool.qr")), nullptr);
    coordinator().withActiveController(
        [](NotchWindowController& notch) { notch.openTool("tool.qr", ToolInput::text("https://example.com/qr")); });
    ASSERT_TRUE(eventually([this] { return root->toolSessions().find("tool.qr") != nullptr; }));
    std::shared_ptr<ToolSession> session = root->toolSessions().find("tool.qr");
    advance(ToolSession::kLiveRunDelay + 0.05);
    ASSERT_TRUE(eventually([&session] { return !session->blocks().empty(); }));
    const auto* picture = session->blocks().front().as<ToolBlock::Image>();
    ASSERT_NE(picture, nullptr);
    const auto png = localPathOf(picture->url);
    ASSERT_TRUE(png);
    const auto& folder = root->qrImageFolder().path();
    ASSERT_TRUE(folder);
    EXPECT_EQ(png->parent_path().parent_path(), *folder) << "written into the run's private folder";
    EXPECT_TRUE(std::filesystem::is_regular_file(*png));
    EXPECT_TRUE(std::filesystem::is_regular_file(png->parent_path() / "QR code.svg"));
    EXPECT_EQ(std::filesystem::status(*folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    std::optional<Result<ToolResult, ToolError>> dropped;
    root->tools().tool("tool.qr")->performDrop("read", {picture->url}, RunContext{},
                                               [&dropped](Result<ToolResult, ToolError> result) { dropped = result; });
    ASSERT_TRUE(eventually([&dropped] { return dropped.has_value(); }));
    ASSERT_TRUE(dropped->ok()) << dropped->error().description();
    EXPECT_EQ((*dropped)->message, "Copied “https://example.com/qr”");
    EXPECT_TRUE(eventually([] { return QGuiApplication::clipboard()->text() == "https://example.com/qr"; }))
        << QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(ToolSurfacesTest, WithoutACameraTheMirrorFailsAndCollapsingLeavesNoCameraOpen) {
    if (!QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "this computer has a camera";
    QtCameras cameras;
    adjust = [&cameras](AppRoot::Platform& p) { p.cameras = &cameras; };
    ASSERT_TRUE(startRoot());
    openOnActiveNotch("tool.mirror");
    ASSERT_TRUE(site().viewModel().isExpanded());
    ASSERT_NE(surfaces(), nullptr);
    EXPECT_NE(surfaces()->mirror(), nullptr) << "the mirror's page shows its surface";
    ASSERT_TRUE(eventually([this] { return root->mirrorCamera().failed(); })) << "no camera: the start fails";
    EXPECT_EQ(root->mirrorCamera().feed(), nullptr) << "nothing running";
    ASSERT_TRUE(surfaces()->mirror()->message().has_value());
    EXPECT_EQ(surfaces()->mirror()->message()->text, "The camera didn’t start. Another app may be using it.");

    coordinator().collapseAll();
    EXPECT_TRUE(eventually([this] { return surfaces() && !surfaces()->mirror(); }));
    EXPECT_EQ(root->mirrorCamera().feed(), nullptr);
}

TEST_F(ToolSurfacesTest, ARunningCameraStopsWhenTheNotchCollapsesOrAnotherPageOpens) {
    ScriptedCameras cameras;
    adjust = [&cameras](AppRoot::Platform& p) { p.cameras = &cameras; };
    ASSERT_TRUE(startRoot());
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"collapsed", [this] { coordinator().collapseAll(); }},
        {"another page", [this] { openOnActiveNotch("tool.teleprompter"); }},
        {"the tool closed", [this] { site().viewModel().closeTool(); }},
    };
    for (const Case& c : cases) {
        openOnActiveNotch("tool.mirror");
        ASSERT_FALSE(cameras.feeds.empty()) << c.name;
        ASSERT_TRUE(cameras.feeds.back()->finishStart(true)) << c.name;
        EXPECT_TRUE(cameras.cameraInUse()) << c.name;
        EXPECT_TRUE(surfaces()->mirror()->showsPicture()) << c.name;
        c.leave();
        EXPECT_TRUE(eventually([&cameras] { return !cameras.cameraInUse(); })) << c.name;
        EXPECT_EQ(root->mirrorCamera().feed(), nullptr) << c.name;
        coordinator().collapseAll();
    }
}

TEST_F(ToolSurfacesTest, StartRollsTheScriptHoldsTheNotchOpenAndCollapsingPausesIt) {
    ASSERT_TRUE(startRoot());
    openOnActiveNotch("tool.teleprompter");
    ASSERT_TRUE(eventually([this] { return root->toolSessions().find("tool.teleprompter") != nullptr; }));
    std::shared_ptr<ToolSession> session = root->toolSessions().find("tool.teleprompter");
    ToolValues values = session->values();
    values.values.insert_or_assign("script", ToolValue::text("Good evening, and welcome."));
    session->setValues(values);
    EXPECT_EQ(surfaces()->teleprompter(), nullptr) << "the form shows until Start";
    session->start("start");
    ASSERT_TRUE(eventually([this] { return surfaces()->teleprompter() != nullptr; }));
    EXPECT_TRUE(root->prompter().isRolling());
    EXPECT_EQ(site().controller().heldOpen(), 1) << "the rolling surface holds the notch open";

    advance(2);
    coordinator().collapseAll();
    EXPECT_TRUE(eventually([this] { return !surfaces()->teleprompter(); }));
    EXPECT_FALSE(root->prompter().isRolling()) << "paused where it stood";
    EXPECT_TRUE(root->prompter().isShowing());
    EXPECT_NEAR(root->prompter().rolled(), 60, 1e-9) << "two seconds at 30 points a second";
    EXPECT_EQ(site().controller().heldOpen(), 0) << "the hold is released";
}

// The application's own platform on the test's server, its files in a temporary folder.
class CallToolsOnLinuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qtOnXvfb().empty()) << "Xvfb did not start";
        ::setenv("NIMBRIL_SUPPORT_DIR", (temp / "support").c_str(), 1);
        ::setenv("HOME", (temp / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
    }

    TempFolder temp;
};

TEST_F(CallToolsOnLinuxTest, TheMirrorRunsOnTheQtCamerasAndCollapsingLeavesNoCameraOpen) {
    if (!QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "this computer has a camera";
    auto real = std::make_unique<LinuxPlatform>();
    AppRoot::Platform faces = real->platform("1.0.0");
    faces.secrets = std::make_shared<MemorySecretsStore>();
    ASSERT_NE(dynamic_cast<QtCameras*>(faces.cameras), nullptr) << "the Qt camera backend";
    auto root = std::make_unique<AppRoot>(std::move(faces));
    root->start({.noRuntime = true, .skipOnboarding = true});
    ASSERT_TRUE(runEvents(20, [&] { return !root->notchSites()->installed().empty(); }));

    root->notches()->withActiveController([](NotchWindowController& notch) { notch.openTool("tool.mirror"); });
    ASSERT_TRUE(runEvents(20, [&] { return root->mirrorCamera().failed(); })) << "no camera: the start fails";
    EXPECT_EQ(root->mirrorCamera().feed(), nullptr) << "nothing running";
    root->notches()->collapseAll();
    runEvents(0.2);
    EXPECT_EQ(root->mirrorCamera().feed(), nullptr);
    root.reset();
    real.reset();
}

}  // namespace
}  // namespace nimbril::testing
