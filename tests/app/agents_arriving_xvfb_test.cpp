// A coding agent installed or removed while Settings ▸ Agents is open, in the running application
// on a desktop: openbox manages the windows and a terminal holds the keyboard while the person
// makes or removes the agent's folder there, then brings the settings window forward again, by
// the link a second launch hands over or by a click on the window.

#include "tests/app/running_app_fixture.h"

#include <QQuickWindow>

#include <filesystem>
#include <string>
#include <vector>

#include "app/platform/single_instance/instance_request.h"
#include "tests/platform/x11/desktop_session.h"

namespace nimbril::testing {
namespace agents_arriving_xvfb_test {

namespace fs = std::filesystem;

class AgentsArrivingTest : public RunningAppTest {
protected:
    void SetUp() override {
        // Room for the settings window beside the terminal.
        ASSERT_FALSE(qtOnXvfb({"1920x1200x24"}).empty()) << "Xvfb did not start";
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        desktop = DesktopSession::start(display);
        ASSERT_TRUE(desktop) << "openbox did not start";
        terminal = desktop->openTerminal(1440, 40);
        ASSERT_NE(terminal, XCB_NONE) << "the terminal did not become active";
        ASSERT_NO_FATAL_FAILURE(startRoot());
    }
    void TearDown() override {
        if (QQuickWindow* window = settingsWindow()) window->close();
        RunningAppTest::TearDown();
        desktop.reset();
    }

    fs::path claudeFolder() const { return temp / "home/.claude"; }

    static QQuickWindow* settingsWindow() {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == "Nimbril Settings" && window->isVisible())
                return qobject_cast<QQuickWindow*>(window);
        return nullptr;
    }
    static QQuickItem* find(QQuickItem* within, const QString& name) {
        if (!within || !within->isVisible()) return nullptr;
        if (within->objectName() == name) return within;
        for (QQuickItem* child : within->childItems())
            if (QQuickItem* found = find(child, name)) return found;
        return nullptr;
    }
    // What Claude Code's hooks row shows: its badge, and its button when one shows.
    std::string claudeRow() {
        QQuickWindow* window = settingsWindow();
        QQuickItem* row = window ? find(window->contentItem(), "agentRow-claudeCode-sessions") : nullptr;
        QQuickItem* badge = find(row, "agentBadge");
        if (!badge) return "no row";
        QQuickItem* button = find(row, "agentButton");
        return badge->property("label").toString().toStdString() +
               (button ? " · " + button->property("text").toString().toStdString() : "");
    }
    bool rowShows(const std::string& wanted) {
        return runEvents(10, [&] { return claudeRow() == wanted; });
    }

    // A link to the pane, as a second launch hands it to the running application. The test goes on
    // once the window has come forward: a window manager that activates it later, after the
    // terminal took the keyboard, would take the keyboard back from the terminal.
    void giveLink() {
        root->handle({{InstanceRequest::Kind::url, std::string("nimbril://settings/agents")}});
        ASSERT_TRUE(runEvents(10, [&] { return settingsWindow() && settingsWindow()->isActive(); }))
            << "the link did not bring the settings window forward";
    }
    // The terminal takes the keyboard, as when the person goes there to type; the settings window
    // goes behind.
    void goToTerminal() {
        ASSERT_TRUE(client->xdotool("windowactivate --sync " + std::to_string(terminal)));
        ASSERT_TRUE(runEvents(10, [&] { return desktop->activeWindow() == terminal; }));
        ASSERT_TRUE(runEvents(10, [&] { return settingsWindow() && !settingsWindow()->isActive(); }));
    }
    // A click on the pane's title, where no control is: openbox brings the window forward.
    void clickTheWindow() {
        QQuickWindow* window = settingsWindow();
        ASSERT_NE(window, nullptr);
        QQuickItem* pane = find(window->contentItem(), "agentsPane");
        ASSERT_NE(pane, nullptr);
        // Just above the pane, on the title beside the sidebar.
        const QPoint at = window->mapToGlobal(pane->mapToScene(QPointF(pane->width() / 2, -12)).toPoint());
        ASSERT_TRUE(client->xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1"));
        ASSERT_TRUE(runEvents(10, [&] { return settingsWindow() && settingsWindow()->isActive(); }));
    }

    std::unique_ptr<DesktopSession> desktop;
    xcb_window_t terminal = XCB_NONE;
};

// The folder made, then removed, then made and removed again, each time while the terminal has the
// keyboard: the row keeps what it showed until the pane comes forward, by the link or by a click,
// and then shows what is there now.
TEST_F(AgentsArrivingTest, TheRowFollowsTheAgentsFolderEachTimeThePaneComesForward) {
    ASSERT_NO_FATAL_FAILURE(giveLink());
    ASSERT_TRUE(rowShows("Not Installed")) << claudeRow();

    struct Step {
        const char* what;
        bool installed;
        bool byLink;
        std::string shows;
    };
    const std::vector<Step> steps = {
        {"installed, then the link", true, true, "Not Connected · Connect"},
        {"removed, then a click", false, false, "Not Installed"},
        {"installed, then a click", true, false, "Not Connected · Connect"},
        {"removed, then the link", false, true, "Not Installed"},
    };
    std::string before = "Not Installed";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(goToTerminal());
        if (step.installed)
            fs::create_directories(claudeFolder());
        else
            fs::remove_all(claudeFolder());
        runEvents(0.5);
        EXPECT_EQ(claudeRow(), before) << "the pane looks again only when it comes forward";
        if (step.byLink)
            ASSERT_NO_FATAL_FAILURE(giveLink());
        else
            ASSERT_NO_FATAL_FAILURE(clickTheWindow());
        EXPECT_TRUE(rowShows(step.shows)) << claudeRow();
        before = step.shows;
    }
}

}  // namespace agents_arriving_xvfb_test
}  // namespace nimbril::testing
