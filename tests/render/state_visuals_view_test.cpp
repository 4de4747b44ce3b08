#include <gtest/gtest.h>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/design/tone.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace state_visuals_view_test {

class StateBadgeViewTest : public ::testing::TestWithParam<int> {};

TEST_P(StateBadgeViewTest, SuccessBadgeIsAGreenDiscRingedInTheStageColour) {
    const QColor gray(128, 128, 128);
    ViewHarness view(GetParam(), gray);
    ASSERT_TRUE(view.load(QStringLiteral("StateBadge { symbol: \"checkmark\"; tone: Tone.Positive; size: 24 }")))
        << view.errors().toStdString();
    const QColor positive = toQColor(color(Tone::Positive));
    EXPECT_EQ(view.root()->width(), 24);
    // Inside the disc, above and beside the glyph.
    EXPECT_TRUE(colorNear(view.colorAtRoot({12, 3.5}), positive));
    EXPECT_TRUE(colorNear(view.colorAtRoot({3.5, 12}), positive));
    // The ring at the disc's edge, then the window outside it.
    EXPECT_TRUE(colorNear(view.colorAtRoot({12, 0.6}), Qt::black, 40));
    EXPECT_TRUE(colorNear(view.colorAtRoot({0.5, 0.5}), gray));
}

INSTANTIATE_TEST_SUITE_P(Scales, StateBadgeViewTest, ::testing::Values(1, 2));

TEST(StateBadgeViewTest, DiscsTakeTheirTonesAndTheGlyphIsAlmostHalfTheDisc) {
    struct Case {
        int tone;
        Rgba disc;
    };
    const Case cases[] = {
        {int(Tone::Neutral), NotchPalette::primary},
        {int(Tone::Warning), color(Tone::Warning)},
        {int(Tone::Critical), color(Tone::Critical)},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(QStringLiteral("StateBadge { symbol: \"clock\"; size: 24 }"), {{"tone", c.tone}}))
            << view.errors().toStdString();
        EXPECT_TRUE(colorNear(view.colorAtRoot({12, 3.5}), over(toQColor(c.disc), Qt::black))) << c.tone;
        view.root()->setProperty("size", 12);
        QQuickItem* glyph = view.item(QStringLiteral("badgeGlyph"));
        EXPECT_DOUBLE_EQ(glyph->property("size").toDouble(), 6.72);
        EXPECT_EQ(glyph->property("color").value<QColor>(), QColor(Qt::black));
    }
}

TEST(StateMarkViewTest, MarksByStateAndNoneForTheQuietStates) {
    struct Case {
        int state;
        QString symbol;  // empty: no mark, no space
        Rgba color;
    };
    const Case cases[] = {
        {int(VeskState::Idle), {}, {}},
        {int(VeskState::Running), {}, {}},
        {int(VeskState::Empty), {}, {}},
        {int(VeskState::Attention), QStringLiteral("exclamationmark.circle"), color(Tone::Warning)},
        {int(VeskState::Success), QStringLiteral("checkmark.circle"), color(Tone::Positive)},
        {int(VeskState::Failure), QStringLiteral("xmark.circle"), color(Tone::Critical)},
        {int(VeskState::Stale), QStringLiteral("clock"), NotchPalette::tertiary},
        {int(VeskState::Offline), QStringLiteral("wifi.slash"), NotchPalette::tertiary},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(QStringLiteral(R"(
Item {
    property int mark
    width: 30; height: 30
    StateMark { objectName: "mark"; veskState: parent.mark; size: 17 }
})"),
                              {{"mark", c.state}}))
            << view.errors().toStdString();
        QQuickItem* mark = view.item(QStringLiteral("mark"));
        EXPECT_EQ(mark->property("symbol").toString(), c.symbol) << c.state;
        EXPECT_EQ(mark->isVisible(), !c.symbol.isEmpty()) << c.state;
        EXPECT_EQ(mark->implicitWidth(), c.symbol.isEmpty() ? 0 : 17) << c.state;
        if (!c.symbol.isEmpty()) {
            EXPECT_EQ(mark->property("color").value<QColor>(), toQColor(c.color)) << c.state;
        }
    }
}

}  // namespace state_visuals_view_test
}  // namespace nimbril::testing
