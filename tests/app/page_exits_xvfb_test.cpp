// Pages leaving the open panel in the running application: the search page fades out in place
// and All Tools fades while moving right, each a still picture beneath the next page that a click
// passes through. With NIMBRIL_VIEW_SNAPSHOTS set, the screen is kept during each motion.

#include "tests/app/running_app_fixture.h"

#include "app/layout/layout_store.h"
#include "app/notch/notch_panel_state.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_controller.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace nimbril::testing {
namespace page_exits_xvfb_test {

class PageExitsTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        ASSERT_NO_FATAL_FAILURE(startRoot());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
        // A panel without cards: a click that passes the leaving page lands on nothing.
        NotchLayout layout = root->layoutStore().layout();
        layout.panel.clear();
        root->layoutStore().replace(layout);
    }
    QQuickItem* leaving() {
        const std::vector<QQuickItem*> found = shown(QStringLiteral("leavingPage"));
        return found.empty() ? nullptr : found.front();
    }
    // The screen while the page leaves, kept as `name`.png when snapshots are asked for; taken
    // beside the application's event loop so the motion goes on meanwhile.
    void screenDuringMotion(QProcess& grabber, const std::string& name) {
        const char* folder = std::getenv("NIMBRIL_VIEW_SNAPSHOTS");
        if (!folder || !*folder) return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
        grabber.setProcessEnvironment(environment);
        grabber.start(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"),
                       QString::fromStdString(std::string(folder) + "/" + name + ".png")});
    }
    // The root window as the server shows it now, kept as `name`.png when snapshots are asked for.
    void keepScreen(const std::string& name) {
        const char* folder = std::getenv("NIMBRIL_VIEW_SNAPSHOTS");
        if (!folder || !*folder) return;
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) screen->grabWindow(0).save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }
    // Follows the leaving page until it goes: its smallest opacity and largest x while shown.
    struct Seen {
        double lowest = 1;
        double farthest = 0;
        double nearest = 1e9;
        int frames = 0;
    };
    // The screen is kept as `name`-midway.png once the page is half faded.
    Seen follow(const std::string& name) {
        Seen seen;
        bool kept = false;
        runEvents(2, [&] {
            QQuickItem* page = leaving();
            if (!page) return true;
            if (!kept && page->opacity() < 0.6) {
                kept = true;
                keepScreen(name + "-midway");
            }
            seen.lowest = std::min(seen.lowest, page->opacity());
            seen.farthest = std::max(seen.farthest, page->x());
            seen.nearest = std::min(seen.nearest, page->x());
            ++seen.frames;
            return false;
        });
        return seen;
    }
};

TEST_F(PageExitsTest, SearchFadesOutAndAllToolsFadesAndSlidesAsAClickPassesThem) {
    NotchViewModel& model = site().viewModel();
    root->notches()->activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return model.isExpanded() && site().panel().isActive(); }));
    runEvents(1.2);
    ASSERT_TRUE(client->xdotool("type --delay 20 'qr'"));
    ASSERT_TRUE(eventually([&] { return model.searchQuery() == QStringLiteral("qr"); }));
    ASSERT_TRUE(eventually([&] { return !shown(QStringLiteral("searchRowBackground")).empty(); }));
    QQuickItem* row = shown(QStringLiteral("searchRowBackground")).front();
    const std::optional<QPoint> onRow = restingPoint(row, {});
    ASSERT_TRUE(onRow);

    // Escape leaves the search for the list: the search fades out where it was.
    ASSERT_TRUE(client->xdotool("key Escape"));
    ASSERT_TRUE(eventually([&] { return leaving() != nullptr; }));
    QProcess searchGrab;
    screenDuringMotion(searchGrab, "page-exit-search");
    EXPECT_FALSE(leaving()->isEnabled());
    EXPECT_TRUE(leaving()->childItems().isEmpty()) << "a picture";
    // A click where the leaving row is drawn reaches the list beneath, not the row.
    ASSERT_TRUE(client->xdotool("mousemove " + std::to_string(onRow->x()) + " " + std::to_string(onRow->y()) +
                                " click 1"));
    const Seen search = follow("page-exit-search");
    EXPECT_GT(search.frames, 0);
    EXPECT_LT(search.lowest, 0.9) << "it faded";
    EXPECT_EQ(search.nearest, 30);
    EXPECT_EQ(search.farthest, 30) << "in place";
    runEvents(0.5);
    EXPECT_TRUE(model.openToolID().isEmpty()) << "the leaving row opened " << model.openToolID().toStdString();
    searchGrab.waitForFinished(5000);

    // Back from All Tools: it fades while moving to the right.
    model.openTool(QString::fromUtf8(NotchPanelState::kAllToolsPage.data(), NotchPanelState::kAllToolsPage.size()));
    ASSERT_TRUE(eventually([&] { return !shown(QStringLiteral("allToolsPage")).empty(); }));
    runEvents(1.0);
    ASSERT_TRUE(client->xdotool("key Escape"));
    ASSERT_TRUE(eventually([&] { return leaving() != nullptr; }));
    QProcess toolsGrab;
    screenDuringMotion(toolsGrab, "page-exit-all-tools");
    const Seen tools = follow("page-exit-all-tools");
    EXPECT_GT(tools.frames, 0);
    EXPECT_LT(tools.lowest, 0.9);
    EXPECT_GT(tools.farthest, 30) << "it moved right";
    EXPECT_LE(tools.farthest, 42.5) << "about 12 points, the spring barely past";
    EXPECT_TRUE(model.openToolID().isEmpty());
    toolsGrab.waitForFinished(5000);
}

}  // namespace page_exits_xvfb_test
}  // namespace nimbril::testing
