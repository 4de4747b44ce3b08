#include "tests/support/painter_complaints.h"
#include "tests/support/view_harness.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbril::testing {
namespace notch_outline_view_test {

// The outline on a white page, so its black and the page beside its flares and roundings show.
const QString kOutline = QStringLiteral(R"(
Rectangle {
    width: 220; height: 60; color: "white"
    NotchShapeFill { objectName: "outline"; x: 10; y: 0; width: 200; height: 40; topRadius: 6; bottomRadius: 10 }
})");

TEST(NotchOutlineView, FillsTheBandAndLeavesFlaresAndRoundingsOpen) {
    ViewHarness view(1, Qt::white);
    ASSERT_TRUE(view.load(kOutline, {}, 0)) << view.errors().toStdString();
    view.grab();
    EXPECT_TRUE(colorNear(view.colorAtRoot({110, 20}), Qt::black)) << "the body";
    EXPECT_TRUE(colorNear(view.colorAtRoot({15, 0.5}), Qt::black)) << "the top edge reaches into the flare";
    EXPECT_TRUE(colorNear(view.colorAtRoot({11, 3}), Qt::white)) << "under the flare's curve";
    EXPECT_TRUE(colorNear(view.colorAtRoot({11, 30}), Qt::white)) << "beside the body, below the flare";
    EXPECT_TRUE(colorNear(view.colorAtRoot({17, 39}), Qt::white)) << "the bottom-left rounding";
    EXPECT_TRUE(colorNear(view.colorAtRoot({203, 39}), Qt::white)) << "the bottom-right rounding";
    EXPECT_TRUE(colorNear(view.colorAtRoot({110, 50}), Qt::white)) << "below the band";
}

TEST(NotchOutlineView, AnOutlineThinnerThanADevicePixelDrawsNothingAndPaintsIntoNoEmptySurface) {
    struct Case {
        int scale;
        double height;
        bool draws;
    };
    // The last frames of a notch tucking away, and the thinnest outlines that still show.
    const Case cases[] = {{1, 0.4, false}, {1, 0.9, false}, {2, 0.4, false}, {1, 3, true}, {2, 0.75, true}};
    for (const Case& c : cases) {
        const std::string name = "scale " + std::to_string(c.scale) + ", " + std::to_string(c.height) + " high";
        ViewHarness view(c.scale, Qt::white);
        const QString outline = QStringLiteral(R"(
Rectangle {
    width: 220; height: 60; color: "white"
    NotchShapeFill { x: 10; y: 0; width: 200; height: %1; topRadius: 0; bottomRadius: 0 }
})")
                                    .arg(c.height);
        ASSERT_TRUE(view.load(outline, {}, 0)) << view.errors().toStdString();
        const PainterComplaints complaints;
        view.grab();
        EXPECT_EQ(complaints.seen(), 0) << name;
        EXPECT_EQ(colorNear(view.colorAtRoot({110, 0.25}), Qt::black), c.draws) << name;
    }
}

// An outline that grows, shrinks, fades and is clipped, as the notch's is from frame to frame:
// each frame draws it whole at its size, and leaves nothing of the frame before.
const QString kMovingOutline = QStringLiteral(R"(
Rectangle {
    width: 220; height: 200; color: "white"
    property real outlineHeight: 40
    property real outlineOpacity: 1
    property real clipWidth: 220
    property color outlineColor: "black"
    Item {
        width: parent.clipWidth; height: parent.height; clip: true; opacity: parent.outlineOpacity
        NotchShapeFill {
            x: 10; y: 0; width: 200; height: outlineHeight
            topRadius: 6; bottomRadius: 10; color: outlineColor
        }
    }
})");

TEST(NotchOutlineView, EachFrameOfAMovingOutlineDrawsItWholeAndLeavesNothingOfTheLast) {
    struct Step {
        double height;
        double opacity;
        double clipWidth;
        QColor color;
        QColor body;
    };
    const Step steps[] = {
        {40, 1, 220, Qt::black, Qt::black},           {160, 1, 220, Qt::black, Qt::black},
        {90, 1, 220, Qt::black, Qt::black},           {20, 1, 220, Qt::black, Qt::black},
        {120, 0.5, 220, Qt::black, QColor(127, 127, 127)}, {120, 1, 100, Qt::black, Qt::black},
        {60, 1, 220, QColor(200, 0, 0), QColor(200, 0, 0)},
    };
    ViewHarness view(1, Qt::white);
    ASSERT_TRUE(view.load(kMovingOutline, {}, 0)) << view.errors().toStdString();
    for (const Step& step : steps) {
        view.root()->setProperty("outlineHeight", step.height);
        view.root()->setProperty("outlineOpacity", step.opacity);
        view.root()->setProperty("clipWidth", step.clipWidth);
        view.root()->setProperty("outlineColor", step.color);
        view.grab();
        const std::string name = std::to_string(static_cast<int>(step.height)) + " high, opacity " +
                                 std::to_string(step.opacity) + ", clipped at " + std::to_string(static_cast<int>(step.clipWidth));
        const double bottom = step.height;
        EXPECT_TRUE(colorNear(view.colorAtRoot({50, bottom - 4}), step.body)) << name << ": the body to its bottom";
        EXPECT_TRUE(colorNear(view.colorAtRoot({50, bottom + 3}), Qt::white)) << name << ": below it";
        EXPECT_TRUE(colorNear(view.colorAtRoot({11, bottom - 1}), Qt::white)) << name << ": the bottom rounding";
        EXPECT_TRUE(colorNear(view.colorAtRoot({11, 3}), Qt::white)) << name << ": under the flare";
        EXPECT_TRUE(colorNear(view.colorAtRoot({150, bottom - 4}), step.clipWidth > 150 ? step.body : QColor(Qt::white)))
            << name << ": past the clip";
    }
}

// Mid-motion the outline's place, size and radii fall between device pixels: its inside is one
// solid colour all the same, with no line where its parts meet.
TEST(NotchOutlineView, AnOutlineBetweenDevicePixelsIsSolidInside) {
    struct Case {
        int scale;
        double x, width, height, top, bottom;
    };
    const Case cases[] = {{1, 10.3, 200.6, 57.4, 6.7, 13.35},
                          {2, 10.25, 180.5, 90.75, 5.5, 12.25},
                          {1, 10, 200, 60, 6, 10}};
    for (const Case& c : cases) {
        const std::string name = "scale " + std::to_string(c.scale) + ", " + std::to_string(c.width) + " by " +
                                 std::to_string(c.height) + ", radii " + std::to_string(c.top) + " and " +
                                 std::to_string(c.bottom);
        ViewHarness view(c.scale, Qt::white);
        const QString outline = QStringLiteral(R"(
Rectangle {
    width: 240; height: 120; color: "white"
    NotchShapeFill { x: %1; y: 0; width: %2; height: %3; topRadius: %4; bottomRadius: %5 }
})")
                                    .arg(c.x)
                                    .arg(c.width)
                                    .arg(c.height)
                                    .arg(c.top)
                                    .arg(c.bottom);
        ASSERT_TRUE(view.load(outline, {}, 0)) << view.errors().toStdString();
        view.grab();
        const double step = 1.0 / c.scale;
        const double left = c.x + c.top + c.bottom + 1, right = c.x + c.width - c.top - c.bottom - 1;
        int stray = 0;
        // Down the middle, and across it through where the bottom's roundings begin.
        for (double y = step / 2; y < c.height - 1; y += step)
            if (!colorNear(view.colorAtRoot({c.x + c.width / 2, y}), Qt::black, 2)) ++stray;
        for (const double y : {c.height - c.bottom - step, c.height - c.bottom, c.height - c.bottom + step})
            for (double x = left; x < right; x += step)
                if (!colorNear(view.colorAtRoot({x, y}), Qt::black, 2)) ++stray;
        EXPECT_EQ(stray, 0) << name << ": points inside that are not the outline's black";
    }
}

// What the notch leaves clear while it grows: the window's own background over what was drawn
// beneath, out to whole device pixels, with what lies beside it untouched.
TEST(ClearedAreaView, ShowsTheWindowsBackgroundOverWhatLiesBeneathToWholeDevicePixels) {
    struct Case {
        int scale;
        double y, height;
        // Device pixel rows, counted from the top, that show the background.
        int firstRow, lastRow;
    };
    const Case cases[] = {{1, 20, 30, 20, 49}, {1, 20.4, 29.4, 20, 49}, {1, 20.6, 29.7, 21, 49},
                          {2, 20.25, 10, 41, 60}, {1, 20.3, 0.4, 20, 20}};
    for (const Case& c : cases) {
        const std::string name = "scale " + std::to_string(c.scale) + ", from " + std::to_string(c.y) + ", " +
                                 std::to_string(c.height) + " high";
        ViewHarness view(c.scale, Qt::white);
        const QString page = QStringLiteral(R"(
Item {
    width: 120; height: 80
    Rectangle { width: 120; height: 80; color: "red" }
    ClearedArea { objectName: "cleared"; x: 10; y: %1; width: 100; height: %2 }
})")
                                 .arg(c.y)
                                 .arg(c.height);
        ASSERT_TRUE(view.load(page, {}, 0)) << view.errors().toStdString();
        EXPECT_TRUE(view.item(QStringLiteral("cleared"))->property("clears").toBool()) << name;
        view.grab();
        const double pixel = 1.0 / c.scale;
        for (int row = c.firstRow - 2; row <= c.lastRow + 2; ++row) {
            const bool cleared = row >= c.firstRow && row <= c.lastRow;
            const double y = (row + 0.5) * pixel;
            EXPECT_TRUE(colorNear(view.colorAtRoot({60, y}), cleared ? QColor(Qt::white) : QColor(Qt::red)))
                << name << ": row " << row;
            EXPECT_TRUE(colorNear(view.colorAtRoot({5, y}), Qt::red)) << name << ": beside it, row " << row;
        }
    }
}

const QString kHint = QStringLiteral(R"(
Item {
    width: 480; height: 80
    property alias label: hint
    HintLabel { id: hint; objectName: "hint"; x: 20; y: 10; text: "Nimbril is hidden"; detail: "Press Ctrl+Alt+N to show it" }
})");

TEST(HintLabelView, ACaptionOnTheBlackStageWithItsDetailBelow) {
    ViewHarness view(1, Qt::white);
    ASSERT_TRUE(view.load(kHint, {}, 0)) << view.errors().toStdString();
    view.grab();
    const QRectF label = view.geometry(QStringLiteral("hint"));
    const QRectF text = view.geometry(QStringLiteral("hintText"));
    const QRectF detail = view.geometry(QStringLiteral("hintDetail"));
    EXPECT_GT(label.width(), text.width() + 23);
    EXPECT_LT(detail.top() - text.bottom(), 3) << "two points between the lines";
    EXPECT_NEAR(text.center().x(), label.center().x(), 1);
    EXPECT_NEAR(detail.center().x(), label.center().x(), 1);
    EXPECT_NEAR(text.top() - label.top(), 7, 0.5);
    EXPECT_NEAR(label.bottom() - detail.bottom(), 7, 1);
    EXPECT_TRUE(colorNear(view.colorAt({label.left() + 8, label.center().y()}), Qt::black));
    // The corner of radius 14 leaves the page showing.
    EXPECT_TRUE(colorNear(view.colorAt({label.left() + 1, label.top() + 1}), Qt::white));
    EXPECT_EQ(view.item(QStringLiteral("hint"))->property("announcement").toString(),
              QStringLiteral("Nimbril is hidden. Press Ctrl+Alt+N to show it"));
}

TEST(HintLabelView, LongCaptionsWrapAt420Points) {
    ViewHarness view(1, Qt::white);
    const QString longText =
        QStringLiteral("A long caption that goes on and on well past the width a hint may take on the screen");
    ASSERT_TRUE(view.load(QStringLiteral("HintLabel { objectName: \"hint\"; text: \"%1\" }").arg(longText), {}, 0))
        << view.errors().toStdString();
    view.grab();
    EXPECT_LE(view.geometry(QStringLiteral("hintText")).width(), 420);
    EXPECT_LE(view.geometry(QStringLiteral("hint")).width(), 444);
    EXPECT_GT(view.geometry(QStringLiteral("hintText")).height(), 20) << "more than one line";
    EXPECT_FALSE(view.item(QStringLiteral("hintDetail"))->isVisible());
}

}  // namespace notch_outline_view_test
}  // namespace nimbril::testing
