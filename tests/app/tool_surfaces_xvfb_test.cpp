// The QR, mirror and teleprompter tools in the running application, on an X server of the test's
// own: a QR code made into the private folder and read back onto the real clipboard; the mirror
// over the Qt camera backend (the application's own loads it from its module) on a machine
// without a camera, over scripted cameras when one starts; the teleprompter's roll and hold, as
// the notch opens their pages and collapses.

#include "tests/app/notch_desktop_fixture.h"

#include "app/app/linux_platform.h"
#include "app/notch/notch_window_controller.h"
#include "app/notch/tool_surface_host.h"
#include "app/platform/camera/lazy_cameras.h"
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
#include "app/notch/notch_panel.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/qt_notch_sites.h"
#include "tests/platform/x11/x11_test_client.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

#include <QClipboard>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QQuickItem>
#include <QScreen>

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace tool_surfaces_xvfb_test {

class ToolSurfacesTest : public NotchDesktopTest {
protected:
    void openOnActiveNotch(const std::string& tool) {
        coordinator().withActiveController([&tool](NotchWindowController& notch) { notch.openTool(tool); });
    }
    // A shown item of the open panel by name, through the item tree.
    QQuickItem* shown(const char* name) {
        QQuickItem* found = nullptr;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (!found && item->objectName() == QLatin1String(name) && item->isVisible()) found = item;
            for (QQuickItem* child : item->childItems()) visit(child);
        };
        visit(site().panel().contentItem());
        return found;
    }
    // The QR tool opened on `text` in the active notch, run once: the path of the picture it
    // wrote, none when no picture came.
    std::optional<std::filesystem::path> qrCodeOf(const std::string& text) {
        coordinator().withActiveController(
            [&text](NotchWindowController& notch) { notch.openTool("tool.qr", ToolInput::text(text)); });
        if (!eventually([this] { return root->toolSessions().find("tool.qr") != nullptr; })) return std::nullopt;
        std::shared_ptr<ToolSession> session = root->toolSessions().find("tool.qr");
        advance(ToolSession::kLiveRunDelay + 0.05);
        if (!eventually([&session] { return !session->blocks().empty(); })) return std::nullopt;
        const auto* picture = session->blocks().front().as<ToolBlock::Image>();
        return picture ? localPathOf(picture->url) : std::nullopt;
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
    const auto png = qrCodeOf("https://example.com/qr");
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
    root->tools().tool("tool.qr")->performDrop("read", {fileAddressOf(*png)}, RunContext{},
                                               [&dropped](Result<ToolResult, ToolError> result) { dropped = result; });
    ASSERT_TRUE(eventually([&dropped] { return dropped.has_value(); }));
    ASSERT_TRUE(dropped->ok()) << dropped->error().description();
    EXPECT_EQ((*dropped)->message, "Copied “https://example.com/qr”");
    EXPECT_TRUE(eventually([] { return QGuiApplication::clipboard()->text() == "https://example.com/qr"; }))
        << QGuiApplication::clipboard()->text().toStdString();
}

// This process's variable set for the test, put back afterwards.
class SetVariable {
public:
    SetVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~SetVariable() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Without a runtime folder the codes go in a fresh folder of the temporary folder, which is the
// run's own: it goes with its codes when the application does.
TEST_F(ToolSurfacesTest, WithoutARuntimeFolderTheCodesFolderGoesWithTheApplication) {
    TempFolder temporary;
    const SetVariable noRuntime("XDG_RUNTIME_DIR", nullptr);
    const SetVariable tmp("TMPDIR", temporary.path().c_str());
    ASSERT_TRUE(startRoot());
    const auto png = qrCodeOf("https://example.com/gone");
    ASSERT_TRUE(png && std::filesystem::is_regular_file(*png));
    const std::optional<std::filesystem::path> folder = root->qrImageFolder().path();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->parent_path(), temporary.path());
    root.reset();
    runEvents(0.1);
    EXPECT_FALSE(std::filesystem::exists(*folder));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path())) << "nothing else is left there";
}

TEST_F(ToolSurfacesTest, WithoutACameraTheMirrorFailsAndCollapsingLeavesNoCameraOpen) {
    if (!QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "this computer has a camera";
    QtCameras cameras;
    adjust = [&cameras](AppRoot::Platform& p) { p.cameras = cameras; };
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
    adjust = [&cameras](AppRoot::Platform& p) { p.cameras = cameras; };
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

    // Opened again, the page shows the paused surface at that place, holding the notch once more.
    openOnActiveNotch("tool.teleprompter");
    ASSERT_TRUE(eventually([this] { return surfaces() && surfaces()->teleprompter() != nullptr; }));
    QQuickItem* text = nullptr;
    QQuickItem* area = nullptr;
    ASSERT_TRUE(eventually([&] {
        text = shown("scriptText");
        area = shown("scriptArea");
        return text && area;
    })) << "the page draws the surface";
    // In the area's own measure: the notch's content may still be growing to its size.
    EXPECT_NEAR(text->mapToItem(area, QPointF(0, 0)).y(), 37.5 - 60, 1e-9);
    EXPECT_FALSE(root->prompter().isRolling());
    EXPECT_EQ(site().controller().heldOpen(), 1);
}

// The application's own platform on the test's server, its files in a temporary folder; the
// pointer moved and clicked on the server.
class CallToolsOnLinuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = qtOnXvfb();
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        ::setenv("NIMBRIL_SUPPORT_DIR", (temp / "support").c_str(), 1);
        ::setenv("HOME", (temp / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
        client = std::make_unique<X11TestClient>(display);
    }
    void TearDown() override {
        root.reset();
        real.reset();
        // Camera pipelines end their threads a moment after they stop; the leak check that runs as
        // the program ends cannot stop a thread that is ending.
        runEvents(0.5);
    }

    bool start() {
        real = std::make_unique<LinuxPlatform>();
        AppRoot::Platform faces = real->platform("1.0.0");
        faces.secrets = std::make_shared<MemorySecretsStore>();
        if (!dynamic_cast<LazyCameras*>(&faces.cameras.get())) return false;
        root = std::make_unique<AppRoot>(std::move(faces));
        root->start({.noRuntime = true, .skipOnboarding = true});
        return runEvents(20, [&] { return !root->notchSites()->installed().empty(); });
    }
    QtNotchSite& site() { return *root->notchSites()->installed().front(); }
    void open(const char* tool) {
        root->notches()->withActiveController([tool](NotchWindowController& notch) { notch.openTool(tool); });
    }
    // Through the item tree of the open panel, shown items only.
    QQuickItem* find(const char* name) {
        QQuickItem* found = nullptr;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (!found && item->objectName() == QLatin1String(name) && item->isVisible()) found = item;
            for (QQuickItem* child : item->childItems()) visit(child);
        };
        visit(site().panel().contentItem());
        return found;
    }
    QQuickItem* waitFor(const char* name) {
        QQuickItem* item = nullptr;
        runEvents(20, [&] { return (item = find(name)) != nullptr; });
        return item;
    }
    // A click of the server's pointer in the middle of `item`.
    bool click(QQuickItem* item) {
        if (!item) return false;
        const QPointF centre = item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2));
        return client->xdotool("mousemove " + std::to_string(qRound(centre.x())) + " " +
                               std::to_string(qRound(centre.y())) + " click 1");
    }
    // The item's top against another's.
    static double topAgainst(QQuickItem* item, QQuickItem* other) {
        return item->mapToScene({0, 0}).y() - other->mapToScene({0, 0}).y();
    }
    // The whole screen under NIMBRIL_VIEW_SNAPSHOTS, to look at.
    void snapshot(const char* name) {
        const QString folder = qEnvironmentVariable("NIMBRIL_VIEW_SNAPSHOTS");
        if (folder.isEmpty()) return;
        runEvents(0.3);
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + QLatin1String(name) +
                                                             QStringLiteral(".png"));
    }

    TempFolder temp;
    std::string display;
    std::unique_ptr<X11TestClient> client;
    std::unique_ptr<LinuxPlatform> real;
    std::unique_ptr<AppRoot> root;
};

TEST_F(CallToolsOnLinuxTest, TheMirrorShowsWhyThereIsNoPictureAndCollapsingLeavesNoCameraOpen) {
    if (!QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "this computer has a camera";
    ASSERT_TRUE(start()) << "the Qt camera backend, and a notch";
    open("tool.mirror");
    ASSERT_TRUE(runEvents(20, [&] { return root->mirrorCamera().failed(); })) << "no camera: the start fails";
    EXPECT_EQ(root->mirrorCamera().feed(), nullptr) << "nothing running";

    QQuickItem* surface = waitFor("mirrorSurface");
    ASSERT_NE(surface, nullptr) << "the mirror's surface on its page";
    EXPECT_EQ(surface->height(), 230);
    QQuickItem* page = find("panelPage");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(surface->width(), page->width()) << "as wide as the page";
    QQuickItem* message = waitFor("mirrorMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString(),
              QStringLiteral("The camera didn’t start. Another app may be using it."));
    QQuickItem* button = waitFor("mirrorButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("title").toString(), QStringLiteral("Try Again"));
    runEvents(0.5);
    snapshot("CallTools.mirror");

    // Try Again starts a new capture, which fails as the first did.
    ASSERT_TRUE(click(button));
    ASSERT_TRUE(runEvents(5, [&] { return root->mirrorCamera().feed() != nullptr || !root->mirrorCamera().failed(); }))
        << "the press started again";
    ASSERT_TRUE(runEvents(20, [&] { return root->mirrorCamera().failed(); }));

    root->notches()->collapseAll();
    runEvents(0.5);
    EXPECT_EQ(root->mirrorCamera().feed(), nullptr) << "no capture left running";
    EXPECT_EQ(find("mirrorSurface"), nullptr);
}

TEST_F(CallToolsOnLinuxTest, PrompterStartRollsTheScriptTheControlsWorkAndTheNotchStaysOpen) {
    ASSERT_TRUE(start());
    open("tool.teleprompter");
    ASSERT_TRUE(runEvents(20, [&] { return root->toolSessions().find("tool.teleprompter") != nullptr; }));
    std::shared_ptr<ToolSession> session = root->toolSessions().find("tool.teleprompter");
    ToolValues values = session->values();
    values.values.insert_or_assign(
        "script", ToolValue::text("Good evening, and welcome. Tonight we look at the weather, the markets and the "
                                  "small things that make a day. Thank you for being here with us."));
    session->setValues(values);

    QQuickItem* startButton = nullptr;
    ASSERT_TRUE(runEvents(20, [&] {
        QQuickItem* button = find("toolButton");
        if (button && button->property("title").toString() == QStringLiteral("Start")) startButton = button;
        return startButton != nullptr;
    })) << "the form with its Start";
    // Pressed once the page has slid into place.
    runEvents(0.5);
    ASSERT_TRUE(click(startButton));
    ASSERT_TRUE(runEvents(20, [&] { return root->prompter().isShowing(); }))
        << "Start pressed; the session's script is \"" << TeleprompterTool::script(session->values()) << "\"";
    QQuickItem* surface = waitFor("teleprompterSurface");
    ASSERT_NE(surface, nullptr) << "Start shows the rolling surface in place of the form";
    EXPECT_TRUE(root->prompter().isRolling());
    EXPECT_EQ(site().controller().heldOpen(), 1) << "the surface holds the notch open";
    QQuickItem* area = waitFor("scriptArea");
    QQuickItem* text = waitFor("scriptText");
    ASSERT_TRUE(area && text);
    EXPECT_EQ(area->height(), 150);
    const double first = topAgainst(text, area);
    EXPECT_LE(first, 37.5);
    EXPECT_GT(first, 37.5 - 30) << "started at the top a moment ago";
    runEvents(1.0);
    EXPECT_LT(topAgainst(text, area), first - 15) << "the script rolls up on the display's frames";
    snapshot("CallTools.prompterRolling");

    ASSERT_TRUE(click(find("playGlyph")));
    ASSERT_TRUE(runEvents(5, [&] { return !root->prompter().isRolling(); })) << "Pause";
    const double paused = topAgainst(text, area);
    runEvents(0.5);
    EXPECT_EQ(topAgainst(text, area), paused) << "still while paused";
    ASSERT_TRUE(click(find("fromTopGlyph")));
    ASSERT_TRUE(runEvents(5, [&] { return std::abs(topAgainst(text, area) - 37.5) < 1e-6; })) << "From the top";
    EXPECT_FALSE(root->prompter().isRolling()) << "paused there";

    QQuickItem* large = nullptr;
    const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (item->objectName() == QStringLiteral("segment") &&
            item->property("modelData").toMap().value(QStringLiteral("value")) == QStringLiteral("large"))
            large = item;
        for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(surface);
    ASSERT_TRUE(click(large));
    ASSERT_TRUE(runEvents(5, [&] {
        const ToolValue* size = session->values().find("size");
        return size && size->as<ToolValue::Choice>() && size->as<ToolValue::Choice>()->option == "large";
    })) << "the size chosen on the surface is the session's";
    EXPECT_TRUE(site().viewModel().isExpanded()) << "the notch stays open";
    snapshot("CallTools.prompterPaused");

    ASSERT_TRUE(click(find("editGlyph")));
    ASSERT_TRUE(runEvents(5, [&] { return !root->prompter().isShowing(); })) << "Edit the script";
    EXPECT_TRUE(runEvents(5, [&] { return find("teleprompterSurface") == nullptr && find("toolButton") != nullptr; }))
        << "back to the form";
    EXPECT_EQ(site().controller().heldOpen(), 0) << "the hold is released once";
}

}  // namespace tool_surfaces_xvfb_test
}  // namespace nimbril::testing
