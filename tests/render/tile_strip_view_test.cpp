#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace tile_strip_view_test {

const QString kStrip = QStringLiteral(R"(
Item {
    id: root
    property int tiles: 3
    property real stripWidth: 305
    width: stripWidth; height: 80
    TileStrip {
        objectName: "strip"
        width: root.stripWidth
        count: root.tiles
        Repeater {
            model: root.tiles
            delegate: Rectangle {
                objectName: "tile"
                required property int index
                color: "#3060c0"
                implicitWidth: 40
                implicitHeight: 40 + index * 10
            }
        }
    }
})");

QList<QRectF> frames(const ViewHarness& view, const QString& name) {
    QList<QRectF> rects;
    for (QQuickItem* item : view.items(name))
        rects.append(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).translated(-view.origin()));
    std::sort(rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    return rects;
}

TEST(TileStripViewTest, TilesShareTheWidthWithAHairlineInEachGap) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kStrip)) << view.errors().toStdString();
    view.grab();
    // The strip is as tall as its tallest tile, and every tile takes that height.
    EXPECT_EQ(view.item(QStringLiteral("strip"))->height(), 60);
    const QList<QRectF> tiles = frames(view, QStringLiteral("tile"));
    ASSERT_EQ(tiles.size(), 3);
    const double lefts[] = {0, 103.33, 206.67};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(tiles[i].left(), lefts[i], 0.01) << i;
        EXPECT_NEAR(tiles[i].width(), 98.33, 0.01) << i;
        EXPECT_EQ(tiles[i].height(), 60) << i;
    }
    const QList<QRectF> dividers = frames(view, QStringLiteral("tileDivider"));
    ASSERT_EQ(dividers.size(), 2);
    EXPECT_NEAR(dividers[0].left(), 100.33, 0.01);
    EXPECT_NEAR(dividers[1].left(), 203.67, 0.01);
    EXPECT_EQ(dividers[0].top(), 8);
    EXPECT_EQ(dividers[0].height(), 44);
    // The hairline shows over the stage between the tiles.
    EXPECT_TRUE(colorNear(view.colorAtRoot({100.5, 30}), over(QColor(255, 255, 255, 23), Qt::black), 4));
    EXPECT_TRUE(colorNear(view.colorAtRoot({102.5, 30}), Qt::black, 2));
}

TEST(TileStripViewTest, OneTileTakesTheWidthWithoutADivider) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kStrip, {{"tiles", 1}})) << view.errors().toStdString();
    view.grab();
    const QList<QRectF> tiles = frames(view, QStringLiteral("tile"));
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles[0].width(), 305);
    EXPECT_TRUE(view.items(QStringLiteral("tileDivider")).isEmpty());
}

const QString kFlow = QStringLiteral(R"(
Item {
    id: root
    property real flowWidth: 170
    width: 300; height: 120
    FlowLayout {
        objectName: "flow"
        width: root.flowWidth
        spacing: 10
        lineSpacing: 6
        Repeater {
            model: [20, 12, 30]
            delegate: Rectangle {
                objectName: "cell"
                required property int modelData
                color: "#c06030"
                implicitWidth: 50
                implicitHeight: modelData
            }
        }
    }
})");

TEST(FlowLayoutViewTest, ChildrenWrapWhenTheNextWouldPassTheWidth) {
    struct Case {
        const char* name;
        double width;
        QList<QPointF> tops;
        double height;
    };
    const Case cases[] = {
        {"170 holds three", 170, {{0, 0}, {60, 0}, {120, 0}}, 30},
        {"169 wraps the third", 169, {{0, 0}, {60, 0}, {0, 26}}, 56},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kFlow, {{"flowWidth", c.width}})) << view.errors().toStdString();
        view.grab();
        const auto cells = view.items(QStringLiteral("cell"));
        ASSERT_EQ(cells.size(), c.tops.size()) << c.name;
        for (qsizetype i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->position(), c.tops[i]) << c.name << i;
        EXPECT_EQ(view.item(QStringLiteral("flow"))->implicitHeight(), c.height) << c.name;
    }
}

TEST(HoldsTallestHeightViewTest, AShrinkingChildLeavesTheHeightItReached) {
    ViewHarness view;
    ASSERT_TRUE(view.load(QStringLiteral(R"(
Item {
    property real contentHeight: 200
    width: 100; height: 300
    HoldsTallestHeight {
        objectName: "held"
        width: 100
        Rectangle { objectName: "content"; color: "white"; implicitWidth: 100; implicitHeight: parent.parent.contentHeight }
    }
})"))) << view.errors().toStdString();
    struct Step {
        double content;
        double held;
    };
    const Step steps[] = {{200, 200}, {120, 200}, {180, 200}, {240, 240}};
    for (const Step& step : steps) {
        view.root()->setProperty("contentHeight", step.content);
        view.grab();
        EXPECT_EQ(view.item(QStringLiteral("held"))->height(), step.held) << step.content;
        EXPECT_EQ(view.item(QStringLiteral("content"))->y(), 0) << step.content;
    }
}

}  // namespace tile_strip_view_test
}  // namespace nimbril::testing
