// The open panel's pages on their way out: the leaving page is drawn by a picture standing still
// beneath the next page, and takes no click; the search and quick-add pages fade out, the others fade while
// moving 12 points to the right, and the list fades out where it stands beneath the page that
// comes. A panel that goes stands as it was, whatever its notch turns to meanwhile.
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app/layout/layout_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_panel_state.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/notch/search/search_result.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/tools/tool_registry.h"
#include "tests/store/store_test_support.h"
#include "tests/support/notch_data_wiring.h"
#include "tests/support/open_panel_wiring.h"
#include "tests/support/view_harness.h"

namespace nimbril {
namespace page_exit_view_test {

using testing::makePayload;

const QString kHost = QStringLiteral(R"(
Item {
    id: host
    required property QtObject presenter
    required property QtObject model
    required property QtObject interactions
    width: 560
    height: 620
    ViewEnvironment.isStaticRender: false
    ViewEnvironment.reduceMotion: false
    ViewEnvironment.interactions: host.interactions
    ViewEnvironment.notchModel: host.model
    NotchExpandedContent {
        objectName: "expandedContent"
        anchors.fill: parent
        presenter: host.presenter
        model: host.model
        notchWidth: 185
    }
})");

NotchGeometry screen() {
    NotchGeometry geometry;
    geometry.screenFrame = {0, 0, 1512, 982};
    geometry.notchSize = {185, 24};
    return geometry;
}

class PageExitViewTest : public testing::StoreTest {
protected:
    void SetUp() override {
        store.setPeekEnabled(false);
        model.setContent(&data);
        VeskInteractions record;
        record.runSearchResult = [this](const SearchResult& result, std::optional<std::size_t>) {
            ran.push_back(result.id);
        };
        interactions.setInteractions(record);
        NotchLayout layout;
        for (const char* key : {"a", "b", "c"}) {
            layout.panel.push_back(PanelItem{key, PanelSize::Row, {}});
            post(makePayload(std::string(key) + "/card", ++seq, VeskState::Idle, std::string("Deploy ") + key),
                 VeskSource{key, key, std::nullopt, std::nullopt});
        }
        layouts.setLayout(layout);
        advance(1.5);
    }
    bool load() {
        const bool loaded = view.load(kHost, {{"model", QVariant::fromValue<QObject*>(&model)},
                                              {"presenter", QVariant::fromValue<QObject*>(&presenter)},
                                              {"interactions", QVariant::fromValue<QObject*>(&interactions)}});
        view.grab();
        return loaded;
    }
    // Lets the arrivals and exits run out.
    void settle() {
        testing::ViewHarness::wait(900);
        view.grab();
    }
    static QRectF box(QQuickItem* item) {
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }

    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools{{{"tool.json", "JSON", "curlybraces", "JSON"}, {"tool.qr", "QR Code", "qrcode", "QR"}}};
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
    NotchViewModel model{screen(), scheduler};
    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, &model, menu};
    OpenPanelPresenter presenter{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
    testing::ViewHarness view;
    std::vector<std::string> ran;
    std::int64_t seq = 0;
};

const QString kAllTools = QString::fromUtf8(NotchPanelState::kAllToolsPage.data(), NotchPanelState::kAllToolsPage.size());

struct ExitCase {
    const char* name;
    std::function<void(NotchViewModel&)> from;
    std::function<void(NotchViewModel&)> to;
    bool leaves;
    bool slides;
};

TEST_F(PageExitViewTest, ALeavingPageIsAStillPictureThatFadesAndSlidesAsItCame) {
    const std::vector<ExitCase> cases = {
        {"search to All Tools", [](NotchViewModel& m) { m.beginSearch({}); },
         [](NotchViewModel& m) { m.openTool(kAllTools); }, true, false},
        {"All Tools to the list", [](NotchViewModel& m) { m.openTool(kAllTools); },
         [](NotchViewModel& m) { m.back(); }, true, true},
        {"a card to the list", [](NotchViewModel& m) { m.openVesk(QStringLiteral("a/card"), QStringLiteral("a")); },
         [](NotchViewModel& m) { m.back(); }, true, true},
        {"the list to search", [](NotchViewModel&) {}, [](NotchViewModel& m) { m.beginSearch({}); }, false, false},
    };
    ASSERT_TRUE(load()) << view.errors().toStdString();
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.from(model);
        settle();
        QQuickItem* shown = view.item(QStringLiteral("panelPage"));
        QQuickItem* leaving = view.item(QStringLiteral("leavingPage"));
        ASSERT_TRUE(shown && leaving);
        EXPECT_FALSE(leaving->isVisible()) << "nothing leaves while a page rests";
        const QRectF before = box(shown);

        c.to(model);
        if (!c.leaves) {
            EXPECT_FALSE(leaving->isVisible());
            // The list fades out where it stands, taking nothing, while the page comes in over it.
            QQuickItem* list = view.item(QStringLiteral("panelListPage"));
            ASSERT_TRUE(list);
            EXPECT_TRUE(list->isVisible()) << "the list does not go at once";
            EXPECT_EQ(box(list).topLeft(), before.topLeft()) << "where it stood";
            const QList<QQuickItem*> stack = shown->parentItem()->childItems();
            EXPECT_LT(stack.indexOf(list), stack.indexOf(shown)) << "beneath the page that comes";
            testing::ViewHarness::wait(120);
            view.grab();
            EXPECT_GT(list->opacity(), 0.0);
            EXPECT_LT(list->opacity(), 1.0) << "fading";
            EXPECT_GT(shown->opacity(), 0.0) << "while the page fades in";
            EXPECT_EQ(box(list).topLeft(), before.topLeft()) << "in place";
            // A click on a fading row, below what the page covers, opens nothing.
            const QList<QQuickItem*> rows = view.items(QStringLiteral("panelUnit"));
            ASSERT_FALSE(rows.empty());
            ASSERT_GT(box(rows.back()).center().y(), box(shown).bottom()) << "a row the page does not cover";
            view.click(box(rows.back()).center());
            EXPECT_TRUE(model.openVeskID().isEmpty()) << "the fading list took a click";
            settle();
            EXPECT_FALSE(list->isVisible()) << "covered once the page has come";
            EXPECT_EQ(list->opacity(), 1.0) << "ready to show whole again";
            continue;
        }
        ASSERT_TRUE(leaving->isVisible());
        EXPECT_TRUE(leaving->property("hasPicture").toBool());
        const QList<QQuickItem*> pictures = view.items(QStringLiteral("pagePicture"));
        const auto still = std::find_if(pictures.begin(), pictures.end(), [&](QQuickItem* picture) {
            return leaving->isAncestorOf(picture);
        });
        ASSERT_NE(still, pictures.end()) << "the leaving page is drawn through its picture";
        EXPECT_FALSE((*still)->property("live").toBool()) << "standing still since the turn";
        EXPECT_TRUE((*still)->property("hideSource").toBool()) << "the page itself is not drawn";
        EXPECT_EQ(box(*still).size(), before.size() + QSizeF(32, 32)) << "as large as the page, with its bleed";
        EXPECT_FALSE(leaving->isEnabled());
        EXPECT_EQ(leaving->acceptedMouseButtons(), Qt::NoButton);
        ASSERT_EQ(leaving->parentItem(), shown->parentItem());
        const QList<QQuickItem*> stack = shown->parentItem()->childItems();
        EXPECT_EQ(leaving->z(), shown->z());
        EXPECT_LT(stack.indexOf(leaving), stack.indexOf(shown)) << "beneath the next page";
        EXPECT_EQ(box(leaving), before) << "where the page was, as large";
        EXPECT_EQ(leaving->opacity(), 1.0);

        testing::ViewHarness::wait(120);
        view.grab();
        EXPECT_GT(leaving->opacity(), 0.0);
        EXPECT_LT(leaving->opacity(), 1.0) << "fading";
        if (c.slides) {
            EXPECT_GT(leaving->x(), 30.0) << "moving right";
            EXPECT_LE(leaving->x(), 42.5);
        } else {
            EXPECT_EQ(leaving->x(), 30.0) << "in place";
        }
        settle();
        EXPECT_FALSE(leaving->isVisible());
        EXPECT_FALSE(leaving->property("hasPicture").toBool()) << "the picture is let go";
        EXPECT_LE(leaving->x(), 42.5) << "about 12 points at most";
    }
}

// How much of `region` differs between two pictures of the window, as a share of its pixels: a
// pixel differs when one of its channels moves by more than a faint antialiasing step.
double changedShare(const QImage& before, const QImage& after, const QRect& region) {
    int changed = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor a = before.pixelColor(x, y), b = after.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > 24 || std::abs(a.green() - b.green()) > 24 ||
                std::abs(a.blue() - b.blue()) > 24)
                ++changed;
        }
    return double(changed) / double(region.width() * region.height());
}

TEST_F(PageExitViewTest, TheLeavingPageIsDrawnAsItWasLastDrawnWhateverItIsAskedAfterwards) {
    ASSERT_TRUE(load()) << view.errors().toStdString();
    model.beginSearch({});
    model.setSearchQuery(QStringLiteral("deploy"));
    settle();
    ASSERT_GE(view.items(QStringLiteral("searchRowBackground")).size(), 3);
    const QRect page = view.geometry(QStringLiteral("panelPage")).toAlignedRect();
    const QImage resting = view.grab().copy();

    // The search fades out in place while All Tools comes from nothing: the first frame after the
    // turn still shows the search rows as they were, though the query has emptied them since.
    model.openTool(kAllTools);
    model.setSearchQuery(QStringLiteral("nothing matches this"));
    const QImage turned = view.grab().copy();
    EXPECT_LT(changedShare(resting, turned, page), 0.02) << "the search as it was drawn";

    // Once it has gone, the rows are gone from the screen too.
    settle();
    const QImage gone = view.grab().copy();
    EXPECT_GT(changedShare(resting, gone, page), 0.02) << "All Tools in its place";
}

TEST_F(PageExitViewTest, TheListShowsWholeAtOnceWhenAPageGoesWhileItFades) {
    ASSERT_TRUE(load()) << view.errors().toStdString();
    model.beginSearch({});
    testing::ViewHarness::wait(60);
    model.back();
    QQuickItem* list = view.item(QStringLiteral("panelListPage"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->opacity(), 1.0) << "the list comes at once, whole";
    settle();
    EXPECT_EQ(list->opacity(), 1.0);
}

// Closing the notch closes its page with it; the panel that goes keeps the page and the header it
// showed, so its way out shows nothing of the list.
TEST_F(PageExitViewTest, APanelThatGoesStandsAsItWasWhateverItsNotchTurnsTo) {
    const QString quickAdd =
        QString::fromUtf8(NotchPanelState::kQuickAddPage.data(), NotchPanelState::kQuickAddPage.size());
    const std::vector<std::pair<const char*, std::function<void(NotchViewModel&)>>> pages = {
        {"quick add", [&](NotchViewModel& m) { m.openTool(quickAdd); }},
        {"All Tools", [](NotchViewModel& m) { m.openTool(kAllTools); }},
        {"a card", [](NotchViewModel& m) { m.openVesk(QStringLiteral("a/card"), QStringLiteral("a")); }},
    };
    for (const auto& [name, open] : pages) {
        SCOPED_TRACE(name);
        // A panel of its own for each: one that went stays as it stood.
        testing::ViewHarness shown;
        ASSERT_TRUE(shown.load(kHost, {{"model", QVariant::fromValue<QObject*>(&model)},
                                       {"presenter", QVariant::fromValue<QObject*>(&presenter)},
                                       {"interactions", QVariant::fromValue<QObject*>(&interactions)}}))
            << shown.errors().toStdString();
        open(model);
        testing::ViewHarness::wait(900);
        QQuickItem* content = shown.item(QStringLiteral("expandedContent"));
        QQuickItem* heading = shown.item(QStringLiteral("heading"));
        ASSERT_TRUE(content && heading);
        const QString title = heading->property("text").toString();
        ASSERT_FALSE(title.isEmpty());
        const QRect page = shown.geometry(QStringLiteral("panelPage")).toAlignedRect();
        const QImage resting = shown.grab().copy();

        content->setProperty("going", true);
        model.closeTool();
        EXPECT_LT(changedShare(resting, shown.grab().copy(), page), 0.02) << "the page as it was drawn";
        EXPECT_FALSE(shown.item(QStringLiteral("panelListPage"))->isVisible()) << "the list stays covered";
        EXPECT_FALSE(shown.item(QStringLiteral("leavingPage"))->isVisible()) << "nothing leaves within it";
        EXPECT_TRUE(shown.item(QStringLiteral("backButton"))->isVisible());
        EXPECT_EQ(heading->property("text").toString(), title);
        EXPECT_FALSE(shown.item(QStringLiteral("searchPill"))->isVisible()) << "no search pill comes";
        testing::ViewHarness::wait(900);
        EXPECT_LT(changedShare(resting, shown.grab().copy(), page), 0.02) << "and stays so";
    }
}

TEST_F(PageExitViewTest, AClickOnTheLeavingSearchRowsReachesTheNextPageNotTheRows) {
    ASSERT_TRUE(load()) << view.errors().toStdString();
    model.beginSearch({});
    model.setSearchQuery(QStringLiteral("deploy"));
    settle();
    const QList<QQuickItem*> rows = view.items(QStringLiteral("searchRowBackground"));
    ASSERT_GE(rows.size(), 3);
    const QPointF where = box(rows[1]).center();

    model.openTool(kAllTools);
    QQuickItem* leaving = view.item(QStringLiteral("leavingPage"));
    ASSERT_TRUE(leaving && leaving->isVisible());
    // The query the next page could be given does not redraw the leaving rows either.
    model.setSearchQuery(QStringLiteral("qr"));
    view.click(where);
    testing::ViewHarness::wait(60);
    view.click(where);
    EXPECT_TRUE(ran.empty()) << "the leaving rows took a click";
}

}  // namespace page_exit_view_test
}  // namespace nimbril
