#include <QTest>

#include <gtest/gtest.h>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace pixel_sprite_view_test {

const QString kSprite = QStringLiteral(R"(
Item {
    id: root
    property string name: "pip.calm"
    property real spriteHeight: 24
    property color tint: "#4080ff"
    property bool reduceMotion: false
    width: 48; height: 48
    ViewEnvironment.reduceMotion: reduceMotion
    PixelSprite {
        objectName: "sprite"
        name: root.name
        height: root.spriteHeight
        tint: root.tint
    }
})");

// The centre of a cell of a 12 by 12 sprite drawn `height` tall.
QPointF cellCentre(int row, int column, double height) {
    const double cell = height / 12;
    return {(column + 0.5) * cell, (row + 0.5) * cell};
}

class PixelSpritePixelsTest : public ::testing::TestWithParam<int> {};

TEST_P(PixelSpritePixelsTest, CellsAreSquaresInTheirColours) {
    const QColor gray(128, 128, 128);
    ViewHarness view(GetParam(), gray);
    ASSERT_TRUE(view.load(kSprite)) << view.errors().toStdString();
    EXPECT_EQ(view.geometry(QStringLiteral("sprite")).size(), QSizeF(24, 24));
    EXPECT_EQ(view.item(QStringLiteral("pixelSpriteCanvas"))->property("cell").toDouble(), 2);

    struct Case {
        int row;
        int column;
        QColor color;
    };
    const Case cases[] = {
        {0, 0, gray},                                                // "." draws nothing
        {2, 5, QColor(0x40, 0x80, 0xff)},                            // body in the tint
        {4, 3, Qt::black},                                           // an eye
        {6, 1, over(QColor::fromRgbF(1.0, 0.5, 0.72, 0.85), gray)},  // a cheek
        {10, 3, gray},                                               // between the feet
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(colorNear(view.colorAtRoot(cellCentre(c.row, c.column, 24)), c.color))
            << "row " << c.row << ", column " << c.column;
    }
    // The cell edge is exact: the last body pixel of row 2 ends at x = 20.
    EXPECT_TRUE(colorNear(view.colorAtRoot({19.75, 5}), QColor(0x40, 0x80, 0xff)));
    EXPECT_TRUE(colorNear(view.colorAtRoot({20.25, 5}), gray));
}

TEST_P(PixelSpritePixelsTest, OnlyTheBodyFollowsTheTint) {
    ViewHarness view(GetParam());
    ASSERT_TRUE(view.load(kSprite, {{"name", "pip.needsYou"}, {"spriteHeight", 18}})) << view.errors().toStdString();
    EXPECT_EQ(view.geometry(QStringLiteral("sprite")).size(), QSizeF(18, 18));
    const QColor amber = toQColor(Rgba{1.0, 0.73, 0.2, 1});
    EXPECT_TRUE(colorNear(view.colorAtRoot(cellCentre(1, 4, 18)), amber));
    view.root()->setProperty("tint", QColor(255, 0, 255));
    EXPECT_TRUE(colorNear(view.colorAtRoot(cellCentre(1, 4, 18)), amber));
}

INSTANTIATE_TEST_SUITE_P(Scales, PixelSpritePixelsTest, ::testing::Values(1, 2));

TEST(PixelSpriteViewTest, HopsOnANewNameOnly) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kSprite)) << view.errors().toStdString();
    QQuickItem* canvas = view.item(QStringLiteral("pixelSpriteCanvas"));
    EXPECT_EQ(canvas->y(), 0) << "no hop when first shown";

    view.root()->setProperty("name", "pip.calm~crown");
    EXPECT_NEAR(canvas->y(), -0.18 * 24, 0.01);
    QTRY_COMPARE_WITH_TIMEOUT(canvas->y(), 0.0, 5000);

    view.root()->setProperty("tint", QColor(255, 0, 0));
    EXPECT_EQ(canvas->y(), 0) << "a new tint is no new name";
}

TEST(PixelSpriteViewTest, ReduceMotionRedrawsWithoutAHop) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kSprite, {{"reduceMotion", true}})) << view.errors().toStdString();
    QQuickItem* canvas = view.item(QStringLiteral("pixelSpriteCanvas"));
    view.root()->setProperty("name", "pip.love");
    EXPECT_EQ(canvas->y(), 0);
    EXPECT_EQ(canvas->property("name").toString(), QStringLiteral("pip.love"));
}

}  // namespace pixel_sprite_view_test
}  // namespace nimbril::testing
