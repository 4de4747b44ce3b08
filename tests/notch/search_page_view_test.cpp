// The search and quick-add pages as drawn inside the open panel: the field and its placeholder,
// the rows' backgrounds, height and Return glyph, the selected row kept in view, clicks, the
// focus sequence on the test's scheduler, and the quick-add chips and empty state.
#include <QQuickItem>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/layout/layout_store.h"
#include "app/notch/notch_data.h"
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
namespace search_page_view_test {

using testing::makePayload;

const QString kHost = QStringLiteral(R"(
Item {
    id: host
    required property QtObject presenter
    required property QtObject model
    required property QtObject interactions
    property bool isStatic: true
    width: 560
    height: 620
    ViewEnvironment.isStaticRender: host.isStatic
    ViewEnvironment.interactions: host.interactions
    ViewEnvironment.notchModel: host.model
    NotchExpandedContent {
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

QColor token(const Rgba& color) { return toQColor(color); }

class SearchPageViewTest : public testing::StoreTest {
protected:
    void SetUp() override {
        store.setPeekEnabled(false);
        model.setContent(&data);
        VeskInteractions record;
        record.runSearchResult = [this](const SearchResult& result, std::optional<std::size_t> button) {
            ran.push_back(result.id + (button ? " button" : ""));
        };
        record.setNeedsKeyboard = [this](bool needed) { keyboard.push_back(needed); };
        interactions.setInteractions(record);
        dataWiring.catalog.entries = [] {
            CatalogEntry checklist{"builtin.checklist", "Checklist", "checklist"};
            checklist.defaultPlacement = DefaultPlacement{std::nullopt, EarRule::Always, PanelSize::Card};
            CatalogEntry notes{"builtin.notes", "Notes", "note.text"};
            return std::vector<CatalogEntry>{checklist, notes};
        };
    }
    // Cards "<key>/card" titled as given, placed in the panel in order.
    void place(const std::vector<std::pair<std::string, LayoutContent>>& cards, const std::string& title) {
        NotchLayout layout;
        for (const auto& [key, content] : cards) {
            layout.panel.push_back(PanelItem{key, PanelSize::Row, {}});
            VeskPayload payload = makePayload(key + "/card", ++seq, VeskState::Idle, title + " " + key);
            payload.content = content;
            VeskAction deploy;
            deploy.id = "deploy";
            deploy.label = title;
            payload.actions = {deploy};
            post(payload, VeskSource{key, key, std::nullopt, std::nullopt});
        }
        layouts.setLayout(layout);
        advance(1.5);
    }
    bool load(testing::ViewHarness& view, bool isStatic = true) {
        const bool loaded = view.load(kHost, {{"model", QVariant::fromValue<QObject*>(&model)},
                                              {"presenter", QVariant::fromValue<QObject*>(&presenter)},
                                              {"interactions", QVariant::fromValue<QObject*>(&interactions)},
                                              {"isStatic", isStatic}});
        view.grab();
        return loaded;
    }
    static QRectF box(QQuickItem* item) {
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
    static ChecklistContent checklist() {
        ChecklistContent content;
        content.addable = true;
        return content;
    }

    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools{{{"tool.deploy1", "Deploy One", "hammer", "Deploy"},
                        {"tool.deploy2", "Deploy Two", "hammer", "Deploy"},
                        {"tool.deploy3", "Deploy Three", "hammer", "Deploy"}}};
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
    NotchViewModel model{screen(), scheduler};
    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, &model, menu};
    OpenPanelPresenter presenter{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
    std::vector<std::string> ran;
    std::vector<bool> keyboard;
    std::int64_t seq = 0;
};

TEST_F(SearchPageViewTest, AStaticBlankPageShowsThePlaceholderAloneAndAsksForNothing) {
    model.beginSearch(QStringLiteral("   "));
    advance(1);
    model.setSearchQuery(model.searchQuery() + model.pendingSearch());
    model.setPendingSearch({});
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    QQuickItem* placeholder = view.item(QStringLiteral("searchStaticText"));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->property("text").toString(), QStringLiteral("   ")) << "a blank query keeps its text";
    EXPECT_FALSE(view.item(QStringLiteral("searchFooter"))->isVisible());
    EXPECT_FALSE(view.item(QStringLiteral("searchResults"))->isVisible());

    model.setSearchQuery({});
    view.grab();
    EXPECT_EQ(placeholder->property("text").toString(),
              QStringLiteral("Find vesks, what's in them, tools and things to do"));
    EXPECT_TRUE(testing::colorNear(placeholder->property("color").value<QColor>(), token(NotchPalette::tertiary), 1));
    EXPECT_TRUE(keyboard.empty()) << "a static render asks for no keyboard";
    EXPECT_EQ(dataWiring.calls.directoryRefreshes, 0);
    EXPECT_FALSE(view.item(QStringLiteral("searchClear"))->isVisible()) << "no clear button in a static render";
}

TEST_F(SearchPageViewTest, RowsLightWhenSelectedOrHoveredAndKeep38Points) {
    place({{"a", StatContent{}}, {"b", StatContent{}}, {"c", StatContent{}}}, "Deploy");
    model.beginSearch({});
    model.setSearchQuery(QStringLiteral("deploy"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    const QList<QQuickItem*> rows = view.items(QStringLiteral("searchRowBackground"));
    ASSERT_GE(rows.size(), 3);
    const QColor fill = token(NotchPalette::fill);
    const QColor black(Qt::black);
    const auto inside = [&](QQuickItem* row) { return box(row).topLeft() + QPointF(14, 3); };
    view.hover(QPointF(2, 2));
    EXPECT_TRUE(testing::colorNear(view.colorAt(inside(rows[0])), testing::over(fill, black))) << "selected";
    EXPECT_TRUE(testing::colorNear(view.colorAt(inside(rows[1])), black)) << "at rest";
    view.hover(box(rows[1]).center());
    view.grab();
    QColor half = fill;
    half.setAlphaF(fill.alphaF() * 0.5);
    EXPECT_TRUE(testing::colorNear(view.colorAt(inside(rows[1])), testing::over(half, black), 4)) << "hovered";
    view.hover(box(rows[0]).center());
    view.grab();
    EXPECT_TRUE(testing::colorNear(view.colorAt(inside(rows[0])), testing::over(fill, black))) << "selected, hovered";

    for (QQuickItem* row : rows) EXPECT_GE(row->height(), 38);
    const QList<QQuickItem*> glyphs = view.items(QStringLiteral("searchRowReturn"));
    ASSERT_EQ(glyphs.size(), rows.size());
    EXPECT_EQ(glyphs[0]->opacity(), 1.0);
    for (int i = 1; i < glyphs.size(); ++i) EXPECT_EQ(glyphs[i]->opacity(), 0.0) << i;
    EXPECT_EQ(glyphs[0]->mapToScene({}).x(), glyphs[1]->mapToScene({}).x()) << "the glyph always takes its room";
}

TEST_F(SearchPageViewTest, TheSelectedRowStaysInViewAndAClickRunsItsOwnRow) {
    place({{"a", checklist()}, {"b", StatContent{}}, {"c", StatContent{}}, {"d", StatContent{}}}, "Deploy");
    model.beginSearch({});
    model.setSearchQuery(QStringLiteral("deploy"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    QQuickItem* scroll = view.item(QStringLiteral("searchScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->height(), 346) << "the results scroll within 346 points";
    const int count = view.items(QStringLiteral("searchRowBackground")).size();
    ASSERT_GT(count, 8);

    model.setSearchSelection(count - 1);
    testing::ViewHarness::wait(600);
    view.grab();
    const QList<QQuickItem*> rows = view.items(QStringLiteral("searchRowBackground"));
    QQuickItem* last = rows.last();
    const QRectF seen = box(scroll), lastBox = box(last);
    EXPECT_GE(lastBox.top(), seen.top() - 0.5);
    EXPECT_LE(lastBox.bottom(), seen.bottom() + 0.5) << "scrolled to the last row";
    EXPECT_EQ(view.items(QStringLiteral("searchRowReturn")).last()->opacity(), 1.0);

    // A click on the first row that is in view runs that row, not the selected one.
    QQuickItem* target = nullptr;
    int index = 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (box(rows[i]).top() >= seen.top() && i != rows.size() - 1) {
            target = rows[i];
            index = i;
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    const std::vector<SearchResult> flat = interactions.searchResults();
    view.click(box(target).center());
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], flat[std::size_t(index)].id);
    EXPECT_EQ(model.searchSelection(), count - 1) << "a click leaves the selection";
}

// Scrolled away from the selected row, the page brings it back into view whenever what it shows
// changes: here a card further down changes its title.
TEST_F(SearchPageViewTest, AChangeOfTheRowsBringsTheSelectedOneBackIntoView) {
    const std::vector<std::pair<std::string, LayoutContent>> cards = {
        {"a", checklist()}, {"b", StatContent{}}, {"c", StatContent{}}, {"d", StatContent{}}};
    place(cards, "Deploy");
    model.beginSearch({});
    model.setSearchQuery(QStringLiteral("deploy"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    QQuickItem* scroll = view.item(QStringLiteral("searchScroll"));
    ASSERT_NE(scroll, nullptr);
    const double end = scroll->property("maxOffset").toDouble();
    ASSERT_GT(end, 38) << "the rows are taller than the scroll";
    scroll->setProperty("offset", end);
    view.grab();
    QQuickItem* first = view.items(QStringLiteral("searchRowBackground")).front();
    ASSERT_LT(box(first).bottom(), box(scroll).top()) << "scrolled past the selected top hit";

    VeskPayload payload = makePayload("d/card", ++seq, VeskState::Idle, "Deploy d again");
    payload.content = StatContent{};
    post(payload, VeskSource{"d", "d", std::nullopt, std::nullopt});
    advance(1.5);
    testing::ViewHarness::wait(600);
    view.grab();
    EXPECT_GE(box(first).top(), box(scroll).top() - 0.5) << "the selected row is in view again";
    EXPECT_EQ(view.items(QStringLiteral("searchRowBackground")).front(), first);
}

// Typing on updates the drawn rows rather than making them again: rows of results still found
// stay the same items, other results take the places of those that went, and every row says what
// its result is, in the order of the results.
TEST_F(SearchPageViewTest, TypingOnUpdatesTheDrawnRowsInPlace) {
    place({{"a", StatContent{}}, {"b", StatContent{}}, {"c", StatContent{}}}, "Deploy");
    model.beginSearch({});
    model.setSearchQuery(QStringLiteral("deploy"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    const auto titles = [&] {
        QStringList shown;
        for (QQuickItem* title : view.items(QStringLiteral("searchRowTitle")))
            shown.append(title->property("text").toString());
        return shown;
    };
    const auto found = [&] {
        QStringList expected;
        for (const SearchResult& result : interactions.searchResults())
            expected.append(QString::fromStdString(result.title));
        return expected;
    };
    QList<QQuickItem*> rows = view.items(QStringLiteral("searchRowBackground"));
    ASSERT_EQ(titles(), found());
    const int wide = rows.size();

    // Each query narrows the one before, or widens it back: a narrower one keeps rows made before.
    for (const auto& [query, narrower] : std::vector<std::pair<const char*, bool>>{
             {"deploy t", true}, {"deploy tw", true}, {"deploy o", false}, {"deploy", false}}) {
        const QSet<QQuickItem*> before(rows.begin(), rows.end());
        model.setSearchQuery(QString::fromUtf8(query));
        view.grab();
        rows = view.items(QStringLiteral("searchRowBackground"));
        EXPECT_EQ(titles(), found()) << query;
        EXPECT_TRUE(before.contains(rows.front())) << query << ": the top hit's row stays";
        if (narrower) {
            for (QQuickItem* row : rows) EXPECT_TRUE(before.contains(row)) << query << ": a row was made anew";
        }
        const QList<QQuickItem*> glyphs = view.items(QStringLiteral("searchRowReturn"));
        ASSERT_EQ(glyphs.size(), rows.size());
        for (int i = 0; i < glyphs.size(); ++i) EXPECT_EQ(glyphs[i]->opacity(), i == 0 ? 1.0 : 0.0) << query << i;
    }
    EXPECT_EQ(rows.size(), wide);
}

// A press runs the result it began on: a row that took another result before the release runs
// nothing, one whose result stayed runs it.
TEST_F(SearchPageViewTest, AReleaseRunsARowOnlyWhenItStillShowsWhatWasPressed) {
    place({{"a", StatContent{}}, {"b", StatContent{}}, {"c", StatContent{}}}, "Deploy");
    model.beginSearch({});
    model.setSearchQuery(QStringLiteral("deploy"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    QQuickItem* top = view.items(QStringLiteral("searchRowBackground")).at(0);
    const QPoint middle = box(top).center().toPoint();
    const std::string pressed = interactions.searchResults().at(0).id;

    QTest::mousePress(&view.window(), Qt::LeftButton, {}, middle);
    model.setSearchSelection(2);
    view.grab();
    QTest::mouseRelease(&view.window(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(ran, std::vector<std::string>{pressed}) << "the arrow left the row's result as it was";

    ran.clear();
    QTest::mousePress(&view.window(), Qt::LeftButton, {}, middle);
    model.setSearchQuery(QStringLiteral("deploy t"));
    view.grab();
    ASSERT_EQ(view.items(QStringLiteral("searchRowBackground")).at(0), top) << "the row was updated in place";
    const std::string now = interactions.searchResults().at(0).id;
    ASSERT_NE(now, pressed);
    QTest::mouseRelease(&view.window(), Qt::LeftButton, {}, middle);
    EXPECT_TRUE(ran.empty()) << "the row shows another result now";
    view.click(middle);
    EXPECT_EQ(ran, std::vector<std::string>{now});
}

// The results hold their tallest height while the query is edited, and start anew once it
// was blank.
TEST_F(SearchPageViewTest, TheResultsHoldTheirHeightUntilTheQueryTurnsBlank) {
    place({{"a", StatContent{}}, {"b", StatContent{}}, {"c", StatContent{}}}, "Deploy");
    model.beginSearch({});
    model.setSearchQuery(QStringLiteral("deploy"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    const auto resultsHeight = [&] {
        view.grab();
        return view.item(QStringLiteral("searchResults"))->height();
    };
    const double tall = resultsHeight();
    model.setSearchQuery(QStringLiteral("zzz"));
    EXPECT_EQ(resultsHeight(), tall) << "held while the query is edited";
    model.setSearchQuery(QStringLiteral(" "));
    resultsHeight();
    model.setSearchQuery(QStringLiteral("zzz"));
    const double anew = resultsHeight();
    EXPECT_LT(anew, tall) << "started anew";
    EXPECT_EQ(anew, view.item(QStringLiteral("searchNoMatch"))->height());
}

TEST_F(SearchPageViewTest, NoMatchSaysSoAndTheFooterOnlyEscapes) {
    model.beginSearch({});
    model.setSearchQuery(QStringLiteral("zzz"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(view.item(QStringLiteral("searchNoMatch"))->property("text").toString(),
              QStringLiteral("Nothing here matches \u201Czzz\u201D."));
    EXPECT_TRUE(view.item(QStringLiteral("searchFooter"))->isVisible());
    EXPECT_FALSE(view.item(QStringLiteral("searchReturnHint"))->parentItem()->isVisible());
    EXPECT_FALSE(view.item(QStringLiteral("searchFurtherHint"))->isVisible());
}

// Typed before the field had focus: empty at once, focus at 0.12 s, the letters at 0.16 s.
TEST_F(SearchPageViewTest, EarlyTypingReachesTheFieldAfterTheFocusSequence) {
    place({{"a", StatContent{}}}, "Abacus");
    model.beginSearch(QStringLiteral("ab"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, false)) << view.errors().toStdString();
    EXPECT_EQ(keyboard, std::vector<bool>{true});
    EXPECT_EQ(dataWiring.calls.directoryRefreshes, 1);
    QQuickItem* input = view.item(QStringLiteral("searchInput"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(model.searchQuery(), QString());
    advance(0.119);
    EXPECT_FALSE(input->hasActiveFocus());
    advance(0.002);
    EXPECT_TRUE(input->hasActiveFocus());
    EXPECT_EQ(model.searchQuery(), QString());
    model.setSearchSelection(2);
    advance(0.04);
    EXPECT_EQ(model.searchQuery(), QStringLiteral("ab"));
    EXPECT_EQ(model.pendingSearch(), QString());
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("ab"));
    EXPECT_EQ(model.searchSelection(), 0) << "the top hit is selected";
    view.grab();
    EXPECT_TRUE(view.item(QStringLiteral("searchClear"))->isVisible());
}

TEST_F(SearchPageViewTest, QuickAddChipsHighlightTheChosenTarget) {
    place({{"a", checklist()}, {"b", checklist()}}, "List");
    model.openTool("nimbril.quick-add", ToolInput::none());
    model.setQuickAddTargetID(QStringLiteral("b/card"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    const QList<QQuickItem*> chips = view.items(QStringLiteral("quickAddChip"));
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0]->property("color").value<QColor>().alpha(), 0);
    EXPECT_TRUE(testing::colorNear(chips[1]->property("color").value<QColor>(), token(NotchPalette::fillStrong), 1));
    EXPECT_TRUE(testing::colorNear(view.colorAt(box(chips[1]).center() + QPointF(0, box(chips[1]).height() / 2 - 2)),
                                   testing::over(token(NotchPalette::fillStrong), Qt::black)));
    EXPECT_EQ(view.item(QStringLiteral("quickAddAddsTo"))->property("text").toString(),
              QStringLiteral("Adds to List b"));
    EXPECT_EQ(view.item(QStringLiteral("quickAddNext"))->property("text").toString(), QStringLiteral("\u21E5 List a"));
    QQuickItem* text = view.item(QStringLiteral("quickAddStaticText"));
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Add an item"));
    EXPECT_TRUE(testing::colorNear(text->property("color").value<QColor>(), token(NotchPalette::tertiary), 1));

    view.click(box(chips[0]).center());
    EXPECT_EQ(model.quickAddTargetID(), QStringLiteral("a/card"));
    model.setQuickAddTargetID(QStringLiteral("gone"));
    view.grab();
    EXPECT_TRUE(testing::colorNear(view.items(QStringLiteral("quickAddChip"))[0]->property("color").value<QColor>(),
                                   token(NotchPalette::fillStrong), 1));
    EXPECT_EQ(model.quickAddTargetID(), QStringLiteral("gone")) << "a stale id is not rewritten";
    EXPECT_TRUE(keyboard.empty()) << "a static render asks for no keyboard";
}

TEST_F(SearchPageViewTest, QuickAddWithoutTargetsOffersTheChecklistThenNotes) {
    model.openTool("nimbril.quick-add", ToolInput::none());
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    const QList<QQuickItem*> offers = view.items(QStringLiteral("quickAddSource"));
    ASSERT_EQ(offers.size(), 2);
    EXPECT_FALSE(view.item(QStringLiteral("quickAddField"))->isVisible());
    view.click(box(offers[0]).center());
    const NotchLayout& layout = layouts.layout();
    ASSERT_EQ(layout.panel.size(), 1u);
    EXPECT_EQ(layout.panel[0].key, "builtin.checklist");
    EXPECT_EQ(layout.panel[0].size, PanelSize::Card);
}

// Typed before the field had focus: the letters land after 0.16 s with the caret at the end.
TEST_F(SearchPageViewTest, QuickAddTakesEarlyTypingWithTheCaretAtTheEnd) {
    place({{"a", checklist()}}, "List");
    model.openTool("nimbril.quick-add", ToolInput::none());
    model.setQuickAddText(QStringLiteral("eggs"));
    model.setPendingQuickAdd(QStringLiteral(" and milk"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, false)) << view.errors().toStdString();
    EXPECT_EQ(keyboard, std::vector<bool>{true});
    QQuickItem* input = view.item(QStringLiteral("quickAddInput"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->property("inputMethodHints").toInt(), int(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase));
    advance(0.121);
    EXPECT_TRUE(input->hasActiveFocus());
    EXPECT_EQ(model.quickAddText(), QStringLiteral("eggs"));
    advance(0.04);
    EXPECT_EQ(model.quickAddText(), QStringLiteral("eggs and milk"));
    EXPECT_EQ(model.pendingQuickAdd(), QString());
    EXPECT_EQ(input->property("cursorPosition").toInt(), 13);
}

}  // namespace search_page_view_test
}  // namespace nimbril
