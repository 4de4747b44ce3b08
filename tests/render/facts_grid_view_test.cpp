#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <algorithm>

#include "app/render/components/card_values_qml.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace facts_grid_view_test {

const QString kGrid = QStringLiteral(R"(
Item {
    id: root
    property var shownFacts: []
    property int columns: 2
    property real gridWidth: 320
    width: gridWidth; height: 120
    FactsGrid {
        objectName: "grid"
        width: root.gridWidth
        facts: root.shownFacts
        columns: root.columns
    }
})");

QVariantList facts(std::initializer_list<std::pair<const char*, double>> entries) {
    QVariantList list;
    for (const auto& [label, value] : entries)
        list.append(QVariant::fromValue(FactQml({label, TypedValue::number(value)})));
    return list;
}

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The cells that are drawn, in reading order.
QList<QRectF> cells(ViewHarness& view) {
    QList<QRectF> rects;
    for (QQuickItem* value : view.items(QStringLiteral("factValue"))) {
        if (value->isVisible()) rects.append(sceneRect(value->parentItem()));
    }
    std::sort(rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    return rects;
}

class FactsGridViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }
};

TEST_F(FactsGridViewTest, ShortFactsStandOnOneLineTwentyPointsApart) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kGrid, {{"shownFacts", facts({{"Runs", 12}, {"Fails", 1}})}})) << view.errors().toStdString();
    const QList<QRectF> shown = cells(view);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].top(), shown[1].top());
    EXPECT_NEAR(shown[1].left() - shown[0].right(), 20, 0.01);
}

TEST_F(FactsGridViewTest, FactsThatDoNotFitWrapIntoEqualCells) {
    struct Case {
        const char* name;
        QVariantList facts;
        int columns;
        double width;
        QList<double> widths;  // per cell, in reading order
    };
    const auto four = facts(
        {{"Requests per minute", 1234}, {"Error budget left", 0.25}, {"Median latency", 87}, {"Deploys today", 4}});
    const auto three = facts({{"Requests per minute", 1234}, {"Error budget left", 0.25}, {"Median latency", 87}});
    const Case cases[] = {
        {"four in two columns", four, 2, 320, {154, 154, 154, 154}},
        {"three in two columns: the last keeps half the row", three, 2, 240, {114, 114, 114}},
        {"four in three columns: the last row has a cell and a filler", four, 3, 320, {98.6667, 98.6667, 98.6667, 154}},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kGrid, {{"shownFacts", c.facts}, {"columns", c.columns}, {"gridWidth", c.width}}))
            << view.errors().toStdString();
        const QList<QRectF> shown = cells(view);
        ASSERT_EQ(shown.size(), c.widths.size()) << c.name;
        for (qsizetype i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i].width(), c.widths[i], 0.01) << c.name << i;
        // 12 points across between cells of a row, 4 down between rows.
        EXPECT_NEAR(shown[1].left() - shown[0].right(), 12, 0.01) << c.name;
        const QRectF& firstOfLastRow = shown[c.columns];
        EXPECT_EQ(firstOfLastRow.left(), shown[0].left()) << c.name;
        EXPECT_NEAR(firstOfLastRow.top() - shown[0].bottom(), 4, 0.01) << c.name;
    }
}

TEST_F(FactsGridViewTest, ALongValueStaysOnOneLineAndIsCut) {
    QVariantList list = facts({{"Region", 1}, {"Owner", 2}, {"Build", 3}});
    list.append(
        QVariant::fromValue(FactQml({"Branch", TypedValue::text("feature/a-very-long-branch-name-that-goes-on")})));
    ViewHarness view;
    ASSERT_TRUE(view.load(kGrid, {{"shownFacts", list}})) << view.errors().toStdString();
    // The last cell's value as it is shown now.
    QQuickItem* value =
        view.items(QStringLiteral("valueText")).last()->findChild<QQuickItem*>(QStringLiteral("valueTextRun"));
    EXPECT_TRUE(value->property("text").toString().startsWith(QStringLiteral("feature/")));
    EXPECT_TRUE(value->property("truncated").toBool());
    EXPECT_EQ(value->property("lineCount").toInt(), 1);
    EXPECT_NEAR(value->width(), 154, 0.01);
}

TEST_F(FactsGridViewTest, NoFactsDrawNothing) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kGrid, {{"shownFacts", QVariantList()}})) << view.errors().toStdString();
    QQuickItem* grid = view.item(QStringLiteral("grid"));
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(grid->implicitHeight(), 0);
}

}  // namespace facts_grid_view_test
}  // namespace nimbril::testing
