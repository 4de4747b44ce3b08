// Pages leaving the open panel in the running application: the search page fades out in place
// and All Tools fades while moving right, each a still picture that a click passes through, and
// the next page comes once it has gone; the list stays made beneath the pages that cover it,
// taking nothing meant for them, and shows whole at once when they have gone. With
// NIMBRIL_VIEW_SNAPSHOTS set, the screen is kept during each motion.

#include "tests/app/running_app_fixture.h"

#include "app/layout/layout_store.h"
#include "app/notch/notch_panel_state.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_controller.h"
#include "tests/store/store_test_support.h"

#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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
    bool still = false;
    for (QQuickItem* picture : shown(QStringLiteral("pagePicture")))
        still = still || (leaving()->isAncestorOf(picture) && !picture->property("live").toBool());
    EXPECT_TRUE(still) << "drawn by its picture, standing still";
    // A click where the leaving row is drawn does not reach the row.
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

class CoveredListTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        ASSERT_NO_FATAL_FAILURE(startRoot());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
        // Thirty rows of one source: more than a screenful, so the list scrolls.
        std::vector<VeskMessage> jobs;
        for (int i = 0; i < 30; ++i)
            jobs.emplace_back(VeskUpdate{testing::makePayload("dev.queue/job" + std::to_string(i), i + 1,
                                                              VeskState::Running, "Job " + std::to_string(i))});
        root->store().receive(std::move(jobs), VeskSource{"dev.queue", "Queue", {}, {}});
        NotchLayout layout = root->layoutStore().layout();
        layout.panel = {PanelItem{"dev.queue", PanelSize::Row, {}}};
        root->layoutStore().replace(layout);
    }
    // The rows the list has made, each as its row item.
    std::vector<QPointer<QQuickItem>> madeRows() {
        std::vector<QPointer<QQuickItem>> rows;
        for (QQuickItem* slot : shown(QStringLiteral("panelUnit")))
            if (QQuickItem* row = slot->property("item").value<QQuickItem*>()) rows.emplace_back(row);
        return rows;
    }
};

// Each page that covers the list, and the way back from it.
struct Cover {
    const char* name;
    const char* page;
    const char* tool;
    bool backByClick;
};

TEST_F(CoveredListTest, ACoveredListTakesNoInputAndGoingBackShowsItWholeAtOnce) {
    const Cover covers[] = {
        {"All Tools, left with Escape", "allToolsPage", "nimbril.all-tools", false},
        {"a tool's page, left with Back", "toolPage", "tool.image", true},
    };
    NotchViewModel& model = site().viewModel();
    root->notches()->activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return model.isExpanded() && site().panel().isActive(); }));
    ASSERT_TRUE(eventually([&] { return madeRows().size() >= 5; }));
    // The rows that enter with the list have arrived.
    runEvents(2.0);
    const std::vector<QPointer<QQuickItem>> rows = madeRows();
    for (const QPointer<QQuickItem>& row : rows) ASSERT_EQ(row->opacity(), 1.0);

    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        model.openTool(QString::fromUtf8(cover.tool));
        ASSERT_TRUE(eventually([&] { return !shown(QString::fromUtf8(cover.page)).empty(); }));
        runEvents(1.0);
        EXPECT_TRUE(shown(QStringLiteral("panelList")).empty()) << "hidden beneath the page";
        for (const QPointer<QQuickItem>& row : rows) EXPECT_FALSE(row.isNull()) << "still made";
        const QString selected = model.selectedVeskID();
        const double offset = model.listOffset();
        // The wheel and the keys over the page reach the page, never the list beneath it.
        ASSERT_TRUE(moveOnto(shown(QString::fromUtf8(cover.page)).front(), false));
        ASSERT_TRUE(client->xdotool("click --repeat 6 --delay 30 5"));
        ASSERT_TRUE(client->xdotool("key Down Down"));
        runEvents(0.6);
        EXPECT_EQ(model.listOffset(), offset) << "the wheel turned the covered list";
        EXPECT_EQ(model.selectedVeskID(), selected) << "the keys moved the covered list's selection";
        EXPECT_TRUE(model.openVeskID().isEmpty());
        for (const QPointer<QQuickItem>& row : rows) {
            if (row && !row->property("isSelected").toBool()) {
                EXPECT_FALSE(row->property("highlighted").toBool()) << "a covered row took the hover";
            }
        }

        // Back: once the page has gone, the list shows again with the rows it had, whole, in the
        // next frame.
        if (cover.backByClick) {
            ASSERT_FALSE(shown(QStringLiteral("backButton")).empty());
            ASSERT_TRUE(moveOnto(shown(QStringLiteral("backButton")).front(), true));
        } else {
            ASSERT_TRUE(client->xdotool("key Escape"));
        }
        ASSERT_TRUE(eventually([&] { return !shown(QStringLiteral("leavingPage")).empty(); }))
            << "the page leaves with its motion";
        EXPECT_TRUE(shown(QStringLiteral("panelList")).empty()) << "the list waits for the page to go";
        ASSERT_TRUE(eventually([&] { return !shown(QStringLiteral("panelList")).empty(); }));
        EXPECT_TRUE(shown(QStringLiteral("leavingPage")).empty()) << "the list comes once the page has gone";
        bool drawn = false;
        QObject::connect(site().panel().view()->window(), &QQuickWindow::frameSwapped, site().panel().view(),
                         [&] { drawn = true; }, Qt::SingleShotConnection);
        ASSERT_TRUE(eventually([&] { return drawn; }));
        ASSERT_FALSE(shown(QStringLiteral("panelPage")).empty());
        EXPECT_EQ(shown(QStringLiteral("panelPage")).front()->opacity(), 1.0) << "the list comes at once";
        const std::vector<QPointer<QQuickItem>> back = madeRows();
        ASSERT_EQ(back.size(), rows.size()) << "every row the list had";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_FALSE(rows[i].isNull()) << "row " << i << " was made again";
            EXPECT_EQ(back[i].data(), rows[i].data()) << "row " << i;
            EXPECT_EQ(rows[i]->opacity(), 1.0) << "row " << i << " is arriving again";
        }
        runEvents(1.0);
    }
}

}  // namespace page_exits_xvfb_test
}  // namespace nimbril::testing
