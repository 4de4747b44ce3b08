#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/design/tone.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace progress_view_test {

// A 200 × 4 bar with room around it for what reaches past its ends.
const QString kBar = QStringLiteral(R"(
Item {
    id: root
    property var done
    property int tone: Tone.Neutral
    width: 240; height: 20
    ProgressBar { objectName: "bar"; x: 20; y: 8; width: 200; height: 4; fraction: root.done; tone: root.tone }
})");

// A 40-point ring, line width 4, centred at (40, 40).
const QString kRing = QStringLiteral(R"(
Item {
    id: root
    property var done
    property int tone: Tone.Neutral
    width: 80; height: 80
    ProgressRing { objectName: "ring"; x: 20; y: 20; width: 40; height: 40; lineWidth: 4; fraction: root.done; tone: root.tone }
})");

QColor withAlpha(Rgba color, double alpha) { return toQColor(faded(color, alpha)); }

const QColor kTrack = over(toQColor(NotchPalette::fill), Qt::black);

QColor tone(Tone t) { return toQColor(color(t)); }

// A point on the ring's centre line, `degrees` clockwise from 12 o'clock.
QPointF onRing(double degrees) {
    const double radians = degrees * M_PI / 180;
    return {40 + 20 * std::sin(radians), 40 - 20 * std::cos(radians)};
}

class ProgressViewTest : public ::testing::TestWithParam<int> {};

TEST_P(ProgressViewTest, TheBarFillsItsShareFromTheLeadingEdge) {
    struct Case {
        QVariant fraction;
        double filledTo;  // the fill's end, in the bar
    };
    const Case cases[] = {{0.5, 100}, {1.7, 200}, {0.0, 0}, {-0.3, 0}};
    for (const Case& c : cases) {
        ViewHarness view(GetParam());
        ASSERT_TRUE(view.load(kBar, {{"done", c.fraction}, {"tone", int(Tone::Warning)}}))
            << view.errors().toStdString();
        const double y = 10;
        if (c.filledTo > 0) {
            EXPECT_TRUE(colorNear(view.colorAtRoot({20 + c.filledTo - 3, y}), tone(Tone::Warning)));
        }
        if (c.filledTo < 200) {
            EXPECT_TRUE(colorNear(view.colorAtRoot({20 + c.filledTo + 3, y}), kTrack, 3));
        }
        // Nothing past the bar's ends.
        EXPECT_TRUE(colorNear(view.colorAtRoot({17, y}), Qt::black, 1));
        EXPECT_TRUE(colorNear(view.colorAtRoot({223, y}), Qt::black, 1));
    }
}

// At scale 2, so a device pixel fits in the 1.2 points of track between two dashes.
TEST(ProgressDashesViewTest, AnOpenBarIsDashedOverItsTrackWithRoundCaps) {
    ViewHarness view(2);
    ASSERT_TRUE(view.load(kBar, {{"tone", int(Tone::Warning)}})) << view.errors().toStdString();
    const QColor dash = over(withAlpha(color(Tone::Warning), 0.55), kTrack);
    const double y = 10.1;
    // Height 4: 5.6 on, 5.2 off; the caps add 2 at each end, so track shows from 7.6 to 8.8.
    EXPECT_TRUE(colorNear(view.colorAtRoot({20 + 3, y}), dash, 12));
    EXPECT_TRUE(colorNear(view.colorAtRoot({20 + 8.1, y}), kTrack, 12));
    EXPECT_TRUE(colorNear(view.colorAtRoot({20 + 13, y}), dash, 12));
    // The first cap reaches half a height past the left edge, over nothing.
    EXPECT_TRUE(colorNear(view.colorAtRoot({20 - 1.2, y}), over(withAlpha(color(Tone::Warning), 0.55), Qt::black), 30));
}

TEST_P(ProgressViewTest, TheRingStartsAtTwelveAndRunsClockwise) {
    struct Case {
        QVariant fraction;
        QList<double> lit;   // degrees clockwise from 12 o'clock
        QList<double> dark;  // track only
    };
    const Case cases[] = {
        {0.0, {0}, {30, 330, 180}},  // a 2 % arc at the top
        {0.25, {10, 45, 80}, {135, 225, 315}},
        {1.3, {45, 135, 225, 315}, {}},  // a full circle
    };
    for (const Case& c : cases) {
        ViewHarness view(GetParam());
        ASSERT_TRUE(view.load(kRing, {{"done", c.fraction}, {"tone", int(Tone::Warning)}}))
            << view.errors().toStdString();
        for (double degrees : c.lit) {
            EXPECT_TRUE(colorNear(view.colorAtRoot(onRing(degrees)), tone(Tone::Warning), 12))
                << c.fraction.toDouble() << " at " << degrees;
        }
        for (double degrees : c.dark) {
            EXPECT_TRUE(colorNear(view.colorAtRoot(onRing(degrees)), kTrack, 3))
                << c.fraction.toDouble() << " at " << degrees;
        }
        // The middle stays empty.
        EXPECT_TRUE(colorNear(view.colorAtRoot({40, 40}), Qt::black, 1));
    }
}

TEST(ProgressDashesViewTest, AnOpenRingIsDashedFromTheTop) {
    ViewHarness view(2);
    ASSERT_TRUE(view.load(kRing, {{"done", std::nan("")}, {"tone", int(Tone::Positive)}}))
        << view.errors().toStdString();
    const QColor dash = over(withAlpha(color(Tone::Positive), 0.55), kTrack);
    // Line width 4 on a radius of 20: 3.6 on and 6.8 off along the circle, so a dash with its
    // caps covers 7.6 of every 10.4; the first runs from the top.
    const double degreesPerPoint = 180 / (M_PI * 20);
    EXPECT_TRUE(colorNear(view.colorAtRoot(onRing(1.8 * degreesPerPoint)), dash, 14));
    EXPECT_TRUE(colorNear(view.colorAtRoot(onRing(6.8 * degreesPerPoint)), kTrack, 14));
    EXPECT_TRUE(colorNear(view.colorAtRoot(onRing(12.2 * degreesPerPoint)), dash, 14));
}

INSTANTIATE_TEST_SUITE_P(Scales, ProgressViewTest, ::testing::Values(1, 2));

TEST(ProgressMotionTest, ANewFractionAnimatesInALiveViewAndJumpsInAStaticRender) {
    const QString document = QStringLiteral(R"(
Item {
    id: root
    property var done: 0.2
    property bool staticRender: false
    width: 240; height: 20
    ViewEnvironment.isStaticRender: staticRender
    ProgressBar { objectName: "bar"; width: 200; height: 4; fraction: root.done }
})");
    for (const bool staticRender : {false, true}) {
        ViewHarness view;
        ASSERT_TRUE(view.load(document, {{"staticRender", staticRender}})) << view.errors().toStdString();
        QQuickItem* canvas = view.item(QStringLiteral("progressBarCanvas"));
        EXPECT_DOUBLE_EQ(canvas->property("fraction").toDouble(), 0.2);
        view.root()->setProperty("done", 0.8);
        if (staticRender) {
            EXPECT_DOUBLE_EQ(canvas->property("fraction").toDouble(), 0.8);
        } else {
            EXPECT_LT(canvas->property("fraction").toDouble(), 0.8);
            QTRY_COMPARE_WITH_TIMEOUT(canvas->property("fraction").toDouble(), 0.8, 10000);
        }
        // Open-ended work swaps the fill for the dashes at once.
        view.root()->setProperty("done", QVariant());
        EXPECT_TRUE(std::isnan(canvas->property("fraction").toDouble())) << staticRender;
    }
}

}  // namespace progress_view_test
}  // namespace nimbril::testing
