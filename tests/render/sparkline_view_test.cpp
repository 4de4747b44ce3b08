#include <gtest/gtest.h>

#include <limits>

#include "app/design/qt_colors.h"
#include "app/design/tone.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace sparkline_view_test {

// A 100 × 25 sparkline with room around it, so what reaches past its edges shows.
const QString kSparkline = QStringLiteral(R"(
Item {
    id: root
    property var series: []
    width: 120; height: 45
    Sparkline {
        objectName: "sparkline"
        x: 10; y: 10
        width: 100; height: 25
        values: root.series
        color: Tone.color(Tone.Positive)
    }
})");

const QPointF kChart(10, 10);

class SparklineViewTest : public ::testing::TestWithParam<int> {};

TEST_P(SparklineViewTest, TheDotSitsOnTheLastValueAtTheRightEdgeAndItsHaloReachesPast) {
    ViewHarness view(GetParam());
    ASSERT_TRUE(view.load(kSparkline, {{"series", QVariantList{0, 10}}})) << view.errors().toStdString();
    const QColor green = toQColor(color(Tone::Positive));
    QColor halo = green;
    halo.setAlphaF(0.22f);
    // The last value: (100, 2.5) in the chart.
    EXPECT_TRUE(colorNear(view.colorAtRoot(kChart + QPointF(100, 2.5)), green));
    // Past the right edge: the halo alone, then nothing.
    EXPECT_TRUE(colorNear(view.colorAtRoot(kChart + QPointF(103.6, 2.5)), over(halo, Qt::black), 14));
    EXPECT_TRUE(colorNear(view.colorAtRoot(kChart + QPointF(106, 2.5)), Qt::black, 2));
    // The first value on the left edge, 2.5 above the bottom, on the line.
    EXPECT_GT(view.colorAtRoot(kChart + QPointF(0.4, 22.5)).green(), 150);
}

INSTANTIATE_TEST_SUITE_P(Scales, SparklineViewTest, ::testing::Values(1, 2));

TEST(SparklineViewTest, AFlatSeriesLiesAlongTheBottomInset) {
    ViewHarness view(2);
    ASSERT_TRUE(view.load(kSparkline, {{"series", QVariantList{7, 7, 7, 7}}})) << view.errors().toStdString();
    const QColor onLine = view.colorAtRoot(kChart + QPointF(50, 22.5));
    const QColor above = view.colorAtRoot(kChart + QPointF(50, 18));
    EXPECT_GT(onLine.green(), 150);
    // Above the line there is no area: it lies below the line.
    EXPECT_TRUE(colorNear(above, Qt::black, 2));
}

TEST(SparklineViewTest, FewerThanTwoFiniteValuesDrawNothing) {
    const QVariantList series[] = {{}, {5}, {5, std::numeric_limits<double>::quiet_NaN()}};
    for (const QVariantList& values : series) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kSparkline, {{"series", values}})) << view.errors().toStdString();
        const QImage image = view.grab();
        bool drawn = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) drawn = drawn || image.pixelColor(x, y) != QColor(Qt::black);
        }
        EXPECT_FALSE(drawn) << values.size();
    }
}

}  // namespace sparkline_view_test
}  // namespace nimbril::testing
