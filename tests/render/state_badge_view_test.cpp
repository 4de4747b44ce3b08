#include <gtest/gtest.h>

#include "app/design/qt_colors.h"
#include "app/design/tone.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace {

class StateBadgeViewTest : public ::testing::TestWithParam<int> {};

TEST_P(StateBadgeViewTest, SuccessBadgeIsAGreenDiscRingedInTheStageColour) {
    const QColor gray(128, 128, 128);
    ViewHarness view(GetParam(), gray);
    ASSERT_TRUE(view.load(QStringLiteral("StateBadge { symbol: \"checkmark\"; tone: Tone.Positive; size: 24 }")))
        << view.errors().toStdString();
    const QColor positive = toQColor(color(Tone::Positive));
    EXPECT_EQ(view.root()->width(), 24);
    // Inside the disc, above the glyph.
    EXPECT_TRUE(colorNear(view.colorAtRoot({12, 3.5}), positive));
    EXPECT_TRUE(colorNear(view.colorAtRoot({3.5, 12}), positive));
    // The ring at the disc's edge, then the window outside it.
    EXPECT_TRUE(colorNear(view.colorAtRoot({12, 0.6}), Qt::black, 40));
    EXPECT_TRUE(colorNear(view.colorAtRoot({0.5, 0.5}), gray));
}

INSTANTIATE_TEST_SUITE_P(Scales, StateBadgeViewTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace nimbril::testing
