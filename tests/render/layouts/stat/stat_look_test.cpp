// The stat layout's rules: the change and its colours, the value's tone, the hero's header,
// value line and footer, the row's detail and buttons, the glances and the spoken label.
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "app/design/notch_palette.h"
#include "app/design/tone.h"
#include "app/render/layouts/stat/stat_look.h"
#include "tests/render/layouts/layout_cards.h"

namespace nimbril::testing {
namespace stat_look_test {

using S = VeskState;
const Rgba kGood = color(Tone::Positive);
const Rgba kBad = color(Tone::Critical);

// The change text follows the current locale, pinned here.
class StatLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }
};

StatContent stat(TypedValue value, std::optional<TypedValue> reference = std::nullopt) {
    StatContent content;
    content.value = std::move(value);
    content.reference = std::move(reference);
    return content;
}

TEST_F(StatLookTest, OnlyTwoNumbersGiveAChange) {
    struct Case {
        const char* name;
        StatContent content;
        std::optional<std::string> change;
    };
    const Case cases[] = {
        {"no reference", stat(TypedValue::number(5)), std::nullopt},
        {"a clock value", stat(TypedValue::clock(), TypedValue::number(5)), std::nullopt},
        {"a text value", stat(TypedValue::text("up"), TypedValue::number(5)), std::nullopt},
        {"a text reference", stat(TypedValue::number(5), TypedValue::text("4")), std::nullopt},
        {"a rise", stat(TypedValue::number(7), TypedValue::number(5)), "+2"},
        {"a fall", stat(TypedValue::number(3), TypedValue::number(5)),
         "\xE2\x88\x92"
         "2"},
        {"no change", stat(TypedValue::number(5), TypedValue::number(5)), "+0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statChangeText(c.content), c.change) << c.name;
        if (!c.change) {
            const Vesk vesk = layoutCard(c.content);
            EXPECT_EQ(statFooter(vesk, c.content, false), StatFooter::None) << c.name;
            EXPECT_EQ(statRowDetail(vesk.payload, c.content), std::nullopt) << c.name;
            EXPECT_EQ(statSparklineColor(vesk, c.content), NotchPalette::primary) << c.name;
        }
    }
}

TEST_F(StatLookTest, TheChangeTextEndsWithThePeriod) {
    StatContent content = stat(TypedValue::currency(1200, "USD"), TypedValue::currency(1000, "USD"));
    content.period = "today";
    EXPECT_EQ(statChangeText(content), "+$200 today");
}

TEST_F(StatLookTest, ChangeAndSparklineColoursFollowWhetherARiseIsGood) {
    struct Case {
        const char* name;
        double value;
        std::optional<bool> upIsGood;
        Rgba color;
    };
    const Case cases[] = {
        {"rise, good", 7, std::nullopt, kGood},
        {"fall, good", 3, true, kBad},
        {"rise, bad", 7, false, kBad},
        {"fall, bad", 3, false, kGood},
        {"flat", 5, false, NotchPalette::primary},
    };
    for (const Case& c : cases) {
        StatContent content = stat(TypedValue::number(c.value), TypedValue::number(5));
        content.upIsGood = c.upIsGood;
        EXPECT_EQ(statChangeColor(content), c.color) << c.name;
        EXPECT_EQ(statSparklineColor(layoutCard(content), content), c.color) << c.name;
        EXPECT_EQ(statSparklineColor(layoutCard(content, S::Stale), content), NotchPalette::tertiary) << c.name;
    }
}

TEST_F(StatLookTest, ASeriesNeedsTwoValues) {
    StatContent content = stat(TypedValue::number(1));
    EXPECT_FALSE(statShowsSparkline(content));
    content.series = std::vector<double>{4};
    EXPECT_FALSE(statShowsSparkline(content));
    content.series = std::vector<double>{4, 5};
    EXPECT_TRUE(statShowsSparkline(content));
}

TEST_F(StatLookTest, DimmedAndSwitchedOffCardsToneTheirValueDown) {
    const StatContent content = stat(TypedValue::number(7), TypedValue::number(5));
    VeskAction toggle = button("power");
    struct Case {
        const char* name;
        VeskState state;
        std::optional<bool> on;
        Rgba hero;
        StatTrailingLook glance;
        StatTrailingLook row;
    };
    const Rgba primary = NotchPalette::primary, secondary = NotchPalette::secondary, tertiary = NotchPalette::tertiary;
    const Case cases[] = {
        {"running", S::Running, std::nullopt, primary, {primary, true, false}, {primary, true, false}},
        {"stale", S::Stale, std::nullopt, secondary, {tertiary, false, true}, {secondary, false, false}},
        {"offline", S::Offline, std::nullopt, secondary, {tertiary, false, true}, {secondary, false, false}},
        {"switched off", S::Idle, false, secondary, {primary, true, false}, {secondary, true, false}},
        {"switched on", S::Idle, true, primary, {primary, true, false}, {primary, true, false}},
    };
    for (const Case& c : cases) {
        Vesk vesk = layoutCard(content, c.state);
        if (c.on) {
            toggle.on = c.on;
            vesk.payload.actions = {toggle};
        }
        EXPECT_EQ(statValueColor(vesk), c.hero) << c.name;
        EXPECT_EQ(statCompactLook(vesk, content), c.glance) << c.name;
        EXPECT_EQ(statRowTrailingLook(vesk, content), c.row) << c.name;
    }
}

TEST_F(StatLookTest, HeroHeaderValueLineAndFooter) {
    struct Case {
        const char* name;
        TypedValue value;
        std::optional<TypedValue> reference;
        std::optional<std::string> subtitle;
        VeskState state;
        bool namesItself;
        StatHeader header;
        bool valueLine;
        StatFooter footer;
    };
    const auto n = [](double v) { return TypedValue::number(v); };
    const Case cases[] = {
        {"a plain value", n(5), std::nullopt, std::nullopt, S::Running, false, StatHeader::None, true,
         StatFooter::None},
        {"naming itself", n(5), std::nullopt, std::nullopt, S::Running, true, StatHeader::Naming, true,
         StatFooter::None},
        {"a change", n(5), n(4), "hello", S::Running, false, StatHeader::None, true, StatFooter::Change},
        {"a subtitle", n(5), std::nullopt, "hello", S::Running, false, StatHeader::None, true, StatFooter::Subtitle},
        {"stale", n(5), n(4), "hello", S::Stale, false, StatHeader::None, true, StatFooter::Updated},
        {"blank with subtitle", TypedValue::text(""), std::nullopt, "hello", S::Idle, false, StatHeader::Subtitle,
         false, StatFooter::None},
        {"blank with subtitle, naming", TypedValue::text(""), std::nullopt, "hello", S::Idle, true, StatHeader::Naming,
         false, StatFooter::Subtitle},
        {"blank without subtitle", TypedValue::text(""), std::nullopt, std::nullopt, S::Idle, false, StatHeader::Naming,
         false, StatFooter::None},
        {"an em dash", TypedValue::text("\xE2\x80\x94"), std::nullopt, std::nullopt, S::Idle, false, StatHeader::None,
         false, StatFooter::None},
    };
    for (const Case& c : cases) {
        const StatContent content = stat(c.value, c.reference);
        Vesk vesk = layoutCard(content, c.state);
        vesk.payload.subtitle = c.subtitle;
        EXPECT_EQ(statHeader(vesk.payload, content, c.namesItself), c.header) << c.name;
        EXPECT_EQ(statShowsValueLine(content), c.valueLine) << c.name;
        EXPECT_EQ(statFooter(vesk, content, c.namesItself), c.footer) << c.name;
    }
}

TEST_F(StatLookTest, TheRowDetailAndItsPlaceInACrowdedPanel) {
    StatContent content = stat(TypedValue::number(5), TypedValue::number(3));
    Vesk vesk = layoutCard(content);
    EXPECT_EQ(statRowDetail(vesk.payload, content), "+2");
    vesk.payload.subtitle = "from `prod`";
    EXPECT_EQ(statRowDetail(vesk.payload, content), "from `prod`");  // as sent
    EXPECT_FALSE(statRowKeepsDetail(ListDensity::Compact, S::Running, content));
    EXPECT_TRUE(statRowKeepsDetail(ListDensity::Compact, S::Failure, content));
    EXPECT_TRUE(statRowKeepsDetail(ListDensity::Comfortable, S::Running, content));
    EXPECT_TRUE(statRowKeepsDetail(ListDensity::Compact, S::Running, stat(TypedValue::text(""))));
}

TEST_F(StatLookTest, ButtonsTakeTheTrailingPlaceOnHoverOrForABlankValue) {
    struct Case {
        const char* name;
        TypedValue value;
        VeskState state;
        bool actions;
        bool hovering;
        bool trailing;
    };
    const Case cases[] = {
        {"value, resting", TypedValue::number(1), S::Running, true, false, false},
        {"value, hovered", TypedValue::number(1), S::Running, true, true, true},
        {"blank, resting", TypedValue::text(""), S::Running, true, false, true},
        {"blank, no actions", TypedValue::text(""), S::Running, false, true, false},
        {"attention, hovered", TypedValue::number(1), S::Attention, true, true, false},
    };
    for (const Case& c : cases) {
        const StatContent content = stat(c.value);
        Vesk vesk = layoutCard(content, c.state);
        if (c.actions) vesk.payload.actions = {button("go")};
        EXPECT_EQ(statShowsActionsInTrailing(vesk, content, true, c.hovering), c.trailing) << c.name;
        EXPECT_FALSE(statShowsActionsInTrailing(vesk, content, false, c.hovering)) << c.name;
    }
}

TEST_F(StatLookTest, AccessibilityLabels) {
    const double now = 1781000000;
    StatContent change = stat(TypedValue::currency(1200, "USD"), TypedValue::currency(1000, "USD"));
    change.period = "today";
    struct Case {
        const char* name;
        StatContent content;
        VeskState state;
        double age;
        std::string label;
    };
    const Case cases[] = {
        {"a change", change, S::Running, 0, "Revenue, $1,200, +$200 today, running"},
        {"stale", change, S::Stale, 300, "Revenue, $1,200, updated 5m ago, out of date"},
        {"no change", stat(TypedValue::number(42)), S::Idle, 0, "Revenue, 42, idle"},
        {"blank", stat(TypedValue::text("")), S::Success, 0, "Revenue, , finished"},
    };
    for (const Case& c : cases) {
        Vesk vesk = layoutCard(c.content, c.state, "Revenue");
        vesk.receivedAt = now - c.age;
        EXPECT_EQ(statAccessibilityLabel(vesk, c.content, now, "en_US"), c.label) << c.name;
    }
}

}  // namespace stat_look_test
}  // namespace nimbril::testing
