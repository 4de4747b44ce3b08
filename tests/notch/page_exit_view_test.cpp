// The open panel's pages on their way out: the leaving page is drawn by a picture standing still
// over the emptied panel, and takes no click; the search and quick-add pages fade out, the others
// fade while moving 12 points to the right, and only once it has gone does the next page come,
// the header turning with it. The list goes at once, in the step the next page begins to come. A
// panel that goes stands as it was, whatever its notch turns to meanwhile.
#include <QMetaEnum>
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
#include "app/notch/open_panel/page_turn_state.h"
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
    // The page turn's phase by its name.
    std::string phase() {
        QQuickItem* content = view.item(QStringLiteral("expandedContent"));
        QObject* turn = content ? content->property("pageTurn").value<QObject*>() : nullptr;
        if (!turn) return "no turn";
        const char* name = QMetaEnum::fromType<PageTurnState::Phase>().valueToKey(turn->property("phase").toInt());
        return name ? name : "unnamed";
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
    // The header's heading while the page leaves, and once the next has come ("" for the pill).
    QString headingBefore;
    QString headingAfter;
};

TEST_F(PageExitViewTest, APageLeavesAsAStillPictureBeforeTheNextComesAndTheHeaderTurnsWithTheNext) {
    const std::vector<ExitCase> cases = {
        {"search to All Tools", [](NotchViewModel& m) { m.beginSearch({}); },
         [](NotchViewModel& m) { m.openTool(kAllTools); }, true, false, "Search", "All Tools"},
        {"All Tools to the list", [](NotchViewModel& m) { m.openTool(kAllTools); }, [](NotchViewModel& m) { m.back(); },
         true, true, "All Tools", ""},
        {"a card to the list", [](NotchViewModel& m) { m.openVesk(QStringLiteral("a/card"), QStringLiteral("a")); },
         [](NotchViewModel& m) { m.back(); }, true, true, "Deploy a", ""},
        {"a card to another", [](NotchViewModel& m) { m.openVesk(QStringLiteral("a/card"), QStringLiteral("a")); },
         [](NotchViewModel& m) { m.openVesk(QStringLiteral("b/card"), QStringLiteral("b")); }, true, true, "Deploy a",
         "Deploy b"},
        {"the list to search", [](NotchViewModel& m) { m.back(); }, [](NotchViewModel& m) { m.beginSearch({}); }, false,
         false, "", "Search"},
    };
    ASSERT_TRUE(load()) << view.errors().toStdString();
    QQuickItem* heading = view.item(QStringLiteral("heading"));
    QQuickItem* pill = view.item(QStringLiteral("searchPill"));
    QQuickItem* list = view.item(QStringLiteral("panelListPage"));
    ASSERT_TRUE(heading && pill && list);
    // What the header shows: the heading beside Back, or "" for the search pill.
    auto header = [&] { return pill->isVisible() ? QString() : heading->property("text").toString(); };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.from(model);
        settle();
        QQuickItem* shown = view.item(QStringLiteral("panelPage"));
        QQuickItem* leaving = view.item(QStringLiteral("leavingPage"));
        ASSERT_TRUE(shown && leaving);
        EXPECT_FALSE(leaving->isVisible()) << "nothing leaves while a page rests";
        EXPECT_EQ(phase(), "Resting");
        EXPECT_EQ(header(), c.headingBefore);
        const QRectF before = box(shown);
        const double heightBefore = view.item(QStringLiteral("panelContent"))->height();

        c.to(model);
        if (!c.leaves) {
            // The list goes in the step the page begins to come, and the header turns with it.
            view.grab();
            EXPECT_EQ(phase(), "Coming");
            EXPECT_FALSE(leaving->isVisible());
            EXPECT_FALSE(list->isVisible()) << "the list went at once";
            EXPECT_EQ(header(), c.headingAfter) << "the header turns with the page that comes";
            EXPECT_LT(shown->opacity(), 0.5) << "the page begins to fade in";
            testing::ViewHarness::wait(120);
            view.grab();
            EXPECT_GT(shown->opacity(), 0.0);
            EXPECT_FALSE(list->isVisible());
            settle();
            EXPECT_EQ(shown->opacity(), 1.0);
            EXPECT_EQ(list->opacity(), 1.0) << "ready to show whole again";
            continue;
        }
        ASSERT_TRUE(leaving->isVisible());
        EXPECT_EQ(phase(), "Leaving");
        EXPECT_TRUE(leaving->property("hasPicture").toBool());
        const QList<QQuickItem*> pictures = view.items(QStringLiteral("pagePicture"));
        const auto still = std::find_if(pictures.begin(), pictures.end(),
                                        [&](QQuickItem* picture) { return leaving->isAncestorOf(picture); });
        ASSERT_NE(still, pictures.end()) << "the leaving page is drawn through its picture";
        EXPECT_FALSE((*still)->property("live").toBool()) << "standing still since the turn";
        EXPECT_TRUE((*still)->property("hideSource").toBool()) << "the page itself is not drawn";
        EXPECT_EQ(box(*still).size(), before.size() + QSizeF(32, 32)) << "as large as the page, with its bleed";
        EXPECT_FALSE(leaving->isEnabled());
        EXPECT_EQ(leaving->acceptedMouseButtons(), Qt::NoButton);
        EXPECT_EQ(box(leaving), before) << "where the page was, as large";
        EXPECT_EQ(leaving->opacity(), 1.0);
        EXPECT_EQ(view.item(QStringLiteral("panelContent"))->height(), heightBefore) << "the panel keeps its size";

        // Over the emptied panel, under the header of the page that leaves, until it has gone.
        testing::ViewHarness::wait(120);
        view.grab();
        EXPECT_GT(leaving->opacity(), 0.0);
        EXPECT_LT(leaving->opacity(), 1.0) << "fading";
        EXPECT_TRUE(shown->childItems().isEmpty()) << "the next page came while this one leaves";
        EXPECT_FALSE(list->isVisible()) << "the list came while a page leaves";
        EXPECT_EQ(header(), c.headingBefore) << "the header turned before the next page came";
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
        EXPECT_EQ(header(), c.headingAfter);
        EXPECT_EQ(shown->opacity(), 1.0) << "the next page has come";
        EXPECT_EQ(phase(), "Resting");
        EXPECT_EQ(list->isVisible(), c.headingAfter.isEmpty());
    }
}

// Under reduced motion a card's page only fades, in and out, and the header turns in the step the
// page that comes begins.
TEST_F(PageExitViewTest, UnderReducedMotionACardsPageOnlyFadesAndTheHeaderTurnsWithIt) {
    QString host = kHost;
    host.replace(QStringLiteral("reduceMotion: false"), QStringLiteral("reduceMotion: true"));
    ASSERT_TRUE(view.load(host, {{"model", QVariant::fromValue<QObject*>(&model)},
                                 {"presenter", QVariant::fromValue<QObject*>(&presenter)},
                                 {"interactions", QVariant::fromValue<QObject*>(&interactions)}}))
        << view.errors().toStdString();
    settle();
    QQuickItem* shown = view.item(QStringLiteral("panelPage"));
    QQuickItem* list = view.item(QStringLiteral("panelListPage"));
    QQuickItem* leaving = view.item(QStringLiteral("leavingPage"));
    QQuickItem* back = view.item(QStringLiteral("backButton"));
    ASSERT_TRUE(shown && list && leaving && back);

    model.openVesk(QStringLiteral("a/card"), QStringLiteral("a"));
    view.grab();
    EXPECT_FALSE(list->isVisible()) << "the list went at once";
    EXPECT_TRUE(back->isVisible()) << "the card's heading came with its page";
    EXPECT_LT(shown->opacity(), 0.5);
    double farthest = shown->x();
    for (int waited = 0; waited < 600; waited += 20) {
        testing::ViewHarness::wait(20);
        farthest = std::max(farthest, shown->x());
    }
    EXPECT_EQ(farthest, 30.0) << "it came without moving";
    EXPECT_EQ(shown->opacity(), 1.0);

    model.back();
    ASSERT_TRUE(leaving->isVisible());
    testing::ViewHarness::wait(60);
    view.grab();
    EXPECT_EQ(leaving->x(), 30.0) << "it leaves without moving";
    EXPECT_TRUE(back->isVisible()) << "the card's heading stays while its page leaves";
    EXPECT_FALSE(list->isVisible());
    settle();
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(list->isVisible());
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

    // The search fades out in place before All Tools comes: the first frame after the turn still
    // shows the search rows as they were, though the query has emptied them since.
    model.openTool(kAllTools);
    model.setSearchQuery(QStringLiteral("nothing matches this"));
    const QImage turned = view.grab().copy();
    EXPECT_LT(changedShare(resting, turned, page), 0.02) << "the search as it was drawn";

    // Once it has gone, the rows are gone from the screen too.
    settle();
    const QImage gone = view.grab().copy();
    EXPECT_GT(changedShare(resting, gone, page), 0.02) << "All Tools in its place";
}

TEST_F(PageExitViewTest, APageThatLeavesWhileItComesLeavesFromWhereItStandsAndTheListThenShowsWhole) {
    ASSERT_TRUE(load()) << view.errors().toStdString();
    model.beginSearch({});
    testing::ViewHarness::wait(60);
    const double reached = view.item(QStringLiteral("panelPage"))->opacity();
    ASSERT_GT(reached, 0.0);
    ASSERT_LT(reached, 1.0) << "still coming";
    model.back();
    QQuickItem* list = view.item(QStringLiteral("panelListPage"));
    QQuickItem* leaving = view.item(QStringLiteral("leavingPage"));
    ASSERT_TRUE(list && leaving);
    EXPECT_TRUE(leaving->isVisible());
    EXPECT_EQ(leaving->opacity(), reached) << "from where it stood";
    EXPECT_FALSE(list->isVisible()) << "the list waits for the search to go";
    settle();
    EXPECT_FALSE(leaving->isVisible());
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->opacity(), 1.0) << "the list comes at once, whole";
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

TEST_F(PageExitViewTest, AClickOnTheLeavingSearchRowsRunsNoRow) {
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
