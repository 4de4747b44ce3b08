// The call tools in the running application, on an X server of the test's own: the mirror over
// the Qt camera backend on a machine without a camera, over scripted cameras when one starts, and
// the teleprompter's roll and hold, as the notch opens their pages and collapses.

#include "tests/app/notch_desktop_fixture.h"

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
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"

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

}  // namespace
}  // namespace nimbril::testing
