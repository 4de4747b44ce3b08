// The search page's rows as a list model: applied in place, so a keystroke, an arrow or a card's
// change touches only the rows that differ, and headings and results never take each other's place.
#include "app/notch/open_panel/search_results_model.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/layout/layout_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/notch/open_panel/search_page_presenter.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/tools/tool_registry.h"
#include "tests/notch/model_checks.h"
#include "tests/store/store_test_support.h"
#include "tests/support/notch_data_wiring.h"
#include "tests/support/open_panel_wiring.h"

namespace nimbril {
namespace search_results_model_test {

using testing::makePayload;
using Keys = std::vector<std::string>;
using Row = SearchResultsModel::Row;

Row heading(const std::string& text) {
    return {"heading:" + text, true, QVariantMap{{"key", QString::fromStdString("heading:" + text)}}};
}
Row result(const std::string& key, const std::string& title) {
    return {key, false, QVariantMap{{"key", QString::fromStdString(key)}, {"title", QString::fromStdString(title)}}};
}

Keys keysOf(const SearchResultsModel& model) {
    Keys keys;
    for (const Row& row : model.rows()) keys.push_back(row.key);
    return keys;
}

QVariantMap entryAt(const QAbstractItemModel& model, int row) {
    return model.data(model.index(row, 0), SearchResultsModel::kEntryRole).toMap();
}

class SearchResultsModelTest : public ::testing::Test {
protected:
    testing::ModelWarnings warnings;
    SearchResultsModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
    testing::RowSignals seen;
};

TEST_F(SearchResultsModelTest, RowsAreUpdatedInPlaceAndOnlyTheDifferenceIsInsertedOrRemoved) {
    model.setRows({heading("Top hit"), result("a", "A"), heading("Vesks"), result("b", "B"), result("c", "C")});
    EXPECT_EQ(model.roleNames().value(SearchResultsModel::kEntryRole), QByteArray("entry"));
    const QPersistentModelIndex top(model.index(1)), b(model.index(3)), c(model.index(4));
    testing::countRowSignals(model, seen);

    // The same list again says nothing.
    model.setRows({heading("Top hit"), result("a", "A"), heading("Vesks"), result("b", "B"), result("c", "C")});
    EXPECT_EQ(seen.changed + seen.inserted + seen.removed + seen.moved + seen.resets, 0);

    // "b" goes; "c" stays with a new title; "a" gives its place to "x".
    model.setRows({heading("Top hit"), result("x", "X"), heading("Vesks"), result("c", "C2")});
    EXPECT_EQ(keysOf(model), (Keys{"heading:Top hit", "x", "heading:Vesks", "c"}));
    EXPECT_EQ(seen.removed, 1);
    EXPECT_EQ(seen.inserted, 0);
    EXPECT_EQ(seen.changed, 2) << "the replaced row and the changed one";
    EXPECT_EQ(seen.moved + seen.resets, 0);
    EXPECT_FALSE(b.isValid()) << "the row that went was removed";
    ASSERT_TRUE(c.isValid());
    EXPECT_EQ(c.row(), 3) << "the row that stayed was kept";
    EXPECT_EQ(entryAt(model, 3).value("title").toString(), QStringLiteral("C2"));
    ASSERT_TRUE(top.isValid());
    EXPECT_EQ(entryAt(model, top.row()).value("key").toString(), QStringLiteral("x")) << "taken over in place";

    // More results than before: the new ones are inserted after what stays.
    seen = {};
    model.setRows({heading("Top hit"), result("x", "X"), heading("Vesks"), result("c", "C2"), result("d", "D"),
                   result("e", "E")});
    EXPECT_EQ(seen.inserted, 1) << "one insertion of two rows";
    EXPECT_EQ(seen.changed + seen.removed + seen.moved + seen.resets, 0);
    EXPECT_EQ(c.row(), 3);
    EXPECT_EQ(warnings.text(), "");
}

// A heading's slot draws a heading: a result never takes its place, nor it a result's.
TEST_F(SearchResultsModelTest, AHeadingAndAResultNeverTakeEachOthersPlace) {
    model.setRows({heading("Top hit"), result("a", "A"), heading("Vesks"), result("b", "B")});
    testing::countRowSignals(model, seen);
    model.setRows({heading("Top hit"), heading("Tools"), result("t", "T"), result("u", "U")});
    EXPECT_EQ(keysOf(model), (Keys{"heading:Top hit", "heading:Tools", "t", "u"}));
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(model.rows()[std::size_t(row)].isHeading,
                  entryAt(model, row).value("key").toString().startsWith(QStringLiteral("heading:")))
            << row;
    // Place by place: "a" and the Vesks heading give way to the Tools heading and "t", made anew;
    // "u" takes "b"'s place.
    EXPECT_EQ(seen.changed, 1);
    EXPECT_EQ(seen.removed, 2);
    EXPECT_EQ(seen.inserted, 2);
    EXPECT_EQ(seen.resets, 0);

    model.setRows({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(warnings.text(), "");
}

NotchGeometry screen() {
    NotchGeometry geometry;
    geometry.screenFrame = {0, 0, 1512, 982};
    geometry.notchSize = {185, 24};
    return geometry;
}

// The open panel on its search page over the search engine, its cards placed in the panel.
class SearchPageRowsTest : public testing::StoreTest {
protected:
    void SetUp() override {
        store.setPeekEnabled(false);
        model.setContent(&data);
        model.beginSearch({});
        testing::countRowSignals(rows(), seen);
    }
    SearchPagePresenter& page() { return *panel.searchPage(); }
    SearchResultsModel& rows() { return *page().entries(); }
    // Cards "<key>/card" with the given titles, placed in the panel in order.
    void place(const std::vector<std::pair<std::string, std::string>>& cards) {
        NotchLayout layout;
        for (const auto& [key, title] : cards) {
            layout.panel.push_back(PanelItem{key, PanelSize::Row, {}});
            post(makePayload(key + "/card", ++seq, VeskState::Idle, title),
                 VeskSource{key, key, std::nullopt, std::nullopt});
        }
        layouts.setLayout(layout);
        advance(1.5);
    }
    void retitle(const std::string& key, const std::string& title) {
        post(makePayload(key + "/card", ++seq, VeskState::Idle, title),
             VeskSource{key, key, std::nullopt, std::nullopt});
        advance(1.5);
    }
    // The results' titles in the order drawn, headings as "# heading", the selected one marked "*".
    std::vector<std::string> drawn() {
        std::vector<std::string> lines;
        for (int row = 0; row < rows().rowCount(); ++row) {
            const QVariantMap entry = entryAt(rows(), row);
            if (entry.contains("heading")) {
                lines.push_back("# " + entry.value("heading").toString().toStdString());
            } else {
                lines.push_back((entry.value("isSelected").toBool() ? "*" : "") +
                                entry.value("title").toString().toStdString());
            }
        }
        return lines;
    }
    // A persistent index per row, by its title or heading.
    std::map<std::string, QPersistentModelIndex> held() {
        std::map<std::string, QPersistentModelIndex> indexes;
        const std::vector<std::string> lines = drawn();
        for (std::size_t row = 0; row < lines.size(); ++row) {
            std::string line = lines[row];
            if (!line.empty() && line.front() == '*') line.erase(0, 1);
            indexes[line] = QPersistentModelIndex(rows().index(int(row)));
        }
        return indexes;
    }

    testing::ModelWarnings warnings;
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools;
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
    NotchViewModel model{screen(), scheduler};
    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, &model, menu};
    OpenPanelPresenter panel{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
    QAbstractItemModelTester tester{&rows(), QAbstractItemModelTester::FailureReportingMode::Warning};
    testing::RowSignals seen;
    std::int64_t seq = 0;
};

TEST_F(SearchPageRowsTest, AnotherLetterKeepsTheRowsOfTheResultsStillFound) {
    place({{"a", "Alpha"}, {"b", "Alpine"}, {"c", "Alps"}, {"d", "Alpaca"}});
    model.setSearchQuery(QStringLiteral("alp"));
    const std::vector<std::string> wide = drawn();
    ASSERT_EQ(wide, (std::vector<std::string>{"# Top hit", "*Alpha", "# Vesks", "Alpine", "Alps", "Alpaca"}));
    std::map<std::string, QPersistentModelIndex> before = held();
    seen = {};

    model.setSearchQuery(QStringLiteral("alpi"));
    EXPECT_EQ(drawn(), (std::vector<std::string>{"# Top hit", "*Alpine"}));
    EXPECT_EQ(seen.resets + seen.moved, 0);
    EXPECT_EQ(before["# Top hit"].row(), 0) << "the heading stays";
    EXPECT_EQ(before["Alpha"].row(), 1) << "the top hit's row takes the new top hit in place";

    // Back to the wider query: the rows come back after the top hit, which stays.
    model.setSearchQuery(QStringLiteral("alp"));
    EXPECT_EQ(drawn(), wide);
    before = held();
    seen = {};
    model.setSearchQuery(QStringLiteral("alp "));
    EXPECT_EQ(drawn(), wide) << "the same results";
    EXPECT_EQ(seen.changed + seen.inserted + seen.removed + seen.moved + seen.resets, 0)
        << "nothing drawn changes, nothing is said";
    model.setSearchQuery(QStringLiteral("alps"));
    EXPECT_EQ(drawn(), (std::vector<std::string>{"# Top hit", "*Alps"}));
    EXPECT_EQ(before["Alps"].isValid(), false) << "Alps moved up to the top hit: its old row went";
    EXPECT_EQ(seen.resets + seen.moved, 0);
    EXPECT_EQ(warnings.text(), "");
}

TEST_F(SearchPageRowsTest, AnArrowChangesOnlyTheTwoRowsWhoseSelectionMoved) {
    place({{"a", "Alpha"}, {"b", "Alpine"}, {"c", "Alps"}});
    model.setSearchQuery(QStringLiteral("alp"));
    const std::map<std::string, QPersistentModelIndex> before = held();
    seen = {};
    model.setSearchSelection(2);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"# Top hit", "Alpha", "# Vesks", "Alpine", "*Alps"}));
    EXPECT_EQ(seen.changed, 2);
    EXPECT_EQ(seen.inserted + seen.removed + seen.moved + seen.resets, 0);
    for (const auto& [line, index] : before) EXPECT_TRUE(index.isValid()) << line;
    EXPECT_EQ(page().selected(), 2);
    EXPECT_EQ(page().returnHint(), QStringLiteral("Opens Alps"));
}

// A card's change while the query stands: its row alone changes, and the selection stays on its
// place in the list, the last result when the list grew shorter than it.
TEST_F(SearchPageRowsTest, ACardsChangeTouchesItsRowAndTheSelectionKeepsItsPlace) {
    place({{"a", "Alpha"}, {"b", "Alpine"}, {"c", "Alps"}});
    model.setSearchQuery(QStringLiteral("alp"));
    model.setSearchSelection(1);
    std::map<std::string, QPersistentModelIndex> before = held();
    seen = {};

    retitle("c", "Alps Rising");
    EXPECT_EQ(drawn(), (std::vector<std::string>{"# Top hit", "Alpha", "# Vesks", "*Alpine", "Alps Rising"}));
    EXPECT_EQ(seen.changed, 1);
    EXPECT_EQ(seen.inserted + seen.removed + seen.moved + seen.resets, 0);
    EXPECT_EQ(before["Alps"].row(), 4) << "the same row, retitled";

    model.setSearchSelection(2);
    retitle("c", "Everest");
    EXPECT_EQ(drawn(), (std::vector<std::string>{"# Top hit", "Alpha", "# Vesks", "*Alpine"}))
        << "past the end of the shorter list: the last result";
    EXPECT_EQ(model.searchSelection(), 2) << "the selection itself is not rewritten";
    EXPECT_EQ(page().selected(), 1);
    EXPECT_EQ(warnings.text(), "");
}

}  // namespace search_results_model_test
}  // namespace nimbril
