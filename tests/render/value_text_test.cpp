#include "app/render/components/value_text.h"

#include <limits>

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/design/notch_palette.h"
#include "app/design/tone.h"
#include "app/render/components/trend_arrow.h"

namespace nimbril {
namespace value_text_test {

using D = Formatting::Density;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kAt = 1781000000;  // 2026-06-09 10:13:20 UTC
const std::string kDash = "\xE2\x80\x94";
const std::string kNarrowSpace = "\xE2\x80\xAF";

// The current locale and zone are pinned, so the platform's texts are known.
class ValueTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("UTC"));
    }
};

TEST_F(ValueTextTest, EveryKindAtBothDensities) {
    struct Case {
        TypedValue value;
        std::string compact;
        std::string regular;
    };
    const Case cases[] = {
        // Money: whole amounts lose their cents, large ones are abbreviated from 10,000 only.
        {TypedValue::currency(999.999, "USD"), "$1,000", "$1,000"},
        {TypedValue::currency(12.5, "USD"), "$12.50", "$12.50"},
        {TypedValue::currency(1234.56, "USD"), "$1,235", "$1,235"},
        {TypedValue::currency(9999.99, "USD"), "$10,000", "$10,000"},
        {TypedValue::currency(10000, "USD"), "$10.0K", "$10,000"},
        {TypedValue::currency(-0.001, "USD"), "$0", "$0"},
        // Numbers: zero never signed, units attached or spaced by their shape.
        {TypedValue::number(0.004), "0", "0"},
        {TypedValue::number(-0.001), "0", "0"},
        {TypedValue::number(21, std::string("\xC2\xB0")), "21\xC2\xB0", "21\xC2\xB0"},
        {TypedValue::number(21, std::string("ms")), "21 ms", "21 ms"},
        {TypedValue::number(21, std::string("kg")), "21 kg", "21 kg"},
        {TypedValue::number(12345, std::string("steps")), "12.3K steps", "12,345 steps"},
        {TypedValue::number(2500000, std::string("bytes")), "2.5 MB", "2.5 MB"},
        // Shares of one.
        {TypedValue::percent(0.045), "4.5%", "4.5%"},
        {TypedValue::percent(0.45), "45%", "45%"},
        {TypedValue::percent(0.0004), "0%", "0%"},
        // Spans.
        {TypedValue::duration(59.6), "1m", "1m"},
        {TypedValue::duration(601), "10m", "10m"},
        {TypedValue::duration(3600), "1h", "1h"},
        {TypedValue::duration(90000), "1d", "1d 1h"},
        // An instant shows its time of day; text as sent.
        {TypedValue::date(kAt), "10:13" + kNarrowSpace + "AM", "10:13" + kNarrowSpace + "AM"},
        {TypedValue::text("  as sent "), "  as sent ", "  as sent "},
        {TypedValue::clock(std::string("Asia/Tokyo")), "7:13" + kNarrowSpace + "PM", "7:13" + kNarrowSpace + "PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueText(c.value, D::compact, "en_US", kAt), c.compact) << c.regular;
        EXPECT_EQ(valueText(c.value, D::regular, "en_US", kAt), c.regular) << c.regular;
    }
}

TEST_F(ValueTextTest, NumbersThatCannotBeWrittenShowADash) {
    const double kBeyondIntegers = 9223372036854775808.0;  // 2^63
    const TypedValue unwritable[] = {
        TypedValue::currency(kNaN, "USD"),
        TypedValue::currency(-kInfinity, "USD"),
        TypedValue::number(kInfinity),
        TypedValue::number(kNaN, std::string("bytes")),
        TypedValue::number(1e30, std::string("bytes")),
        TypedValue::number(-kBeyondIntegers),
        TypedValue::percent(kNaN),
        TypedValue::duration(kBeyondIntegers),
        TypedValue::duration(kInfinity),
        TypedValue::duration(-kInfinity),
        TypedValue::date(kNaN),
    };
    for (const TypedValue& value : unwritable) {
        EXPECT_EQ(valueText(value, D::compact, "en_US", kAt), kDash);
        EXPECT_EQ(valueText(value, D::regular, "en_US", kAt), kDash);
    }
    // A clock has no number of its own; only the moment it shows can fail.
    EXPECT_EQ(valueText(TypedValue::clock(), D::compact, "en_US", kNaN), kDash);
    // The largest magnitudes below 2^63 are still written.
    EXPECT_EQ(valueText(TypedValue::duration(9223372036854774784.0), D::compact, "en_US", kAt), "106751991167300d");
    EXPECT_EQ(valueText(TypedValue::number(-1e18), D::compact, "en_US", kAt), "-1,000,000T");
}

TEST(ValueChangeTest, NumbersRollWithTheirDirectionAndTheRestCrossFades) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        TypedValue from;
        TypedValue to;
        bool reduceMotion;
        ValueChange change;
    };
    const Case cases[] = {
        {"a count that grows", TypedValue::number(9), TypedValue::number(10), false, ValueChange::rollUp},
        {"a price that falls", TypedValue::currency(12.5, "USD"), TypedValue::currency(9.99, "USD"), false,
         ValueChange::rollDown},
        {"a percent that falls", TypedValue::percent(0.5), TypedValue::percent(0.25), false, ValueChange::rollDown},
        {"a duration that grows", TypedValue::duration(59), TypedValue::duration(61), false, ValueChange::rollUp},
        {"the same number", TypedValue::number(3), TypedValue::number(3, "ms"), false, ValueChange::rollUp},
        {"a clock counts upwards", TypedValue::clock(), TypedValue::clock(), false, ValueChange::rollUp},
        {"a text", TypedValue::text("Idle"), TypedValue::text("Busy"), false, ValueChange::crossFade},
        {"from a text to a number", TypedValue::text("Idle"), TypedValue::number(3), false, ValueChange::crossFade},
        {"from a number to a text", TypedValue::number(3), TypedValue::text("Idle"), false, ValueChange::crossFade},
        {"a number that is not one", TypedValue::number(nan), TypedValue::number(3), false, ValueChange::crossFade},
        {"under reduced motion", TypedValue::number(9), TypedValue::number(10), true, ValueChange::crossFade},
        {"a clock under reduced motion", TypedValue::clock(), TypedValue::clock(), true, ValueChange::crossFade},
    };
    for (const Case& c : cases) EXPECT_EQ(valueChange(c.from, c.to, c.reduceMotion), c.change) << c.name;
}

TEST(ClockTextRunsTest, TheDayPeriodMarkIsCutOffWhenItHasNoDigits) {
    struct Case {
        std::string text;
        ClockTextRuns runs;
    };
    const Case cases[] = {
        {"6:13" + kNarrowSpace + "AM", {"6:13" + kNarrowSpace, "AM"}},
        {"6:13 PM", {"6:13 ", "PM"}},
        {"6:13\xC2\xA0pm", {"6:13\xC2\xA0", "pm"}},  // no-break space
        {"10:13", {"10:13", ""}},                    // 24-hour clock
        {"AM 6:13", {"AM 6:13", ""}},                // day period first: the last part is digits
        {"\xE5\x8D\x88\xE5\x89\x8D 6:13", {"\xE5\x8D\x88\xE5\x89\x8D 6:13", ""}},
        {"6:13 ", {"6:13 ", ""}},                  // nothing after the space
        {"6:13 \xD9\xA1", {"6:13 \xD9\xA1", ""}},  // an Arabic-Indic digit is a digit
        {"", {"", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitClockText(c.text), c.runs) << c.text;
}

TEST(TrendArrowTest, DirectionAndColourByWhetherUpIsGood) {
    const Rgba good = color(Tone::Positive);
    const Rgba bad = color(Tone::Critical);
    struct Case {
        Trend trend;
        bool upIsGood;
        TrendArrowLook look;
    };
    const Case cases[] = {
        {Trend::Up, true, {"arrow.up.right", good}},
        {Trend::Up, false, {"arrow.up.right", bad}},
        {Trend::Down, true, {"arrow.down.right", bad}},
        {Trend::Down, false, {"arrow.down.right", good}},
        {Trend::Flat, true, {"arrow.right", NotchPalette::primary}},
        {Trend::Flat, false, {"arrow.right", NotchPalette::primary}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trendArrow(c.trend, c.upIsGood), c.look) << rawValue(c.trend) << " " << c.upIsGood;
    }
}

}  // namespace value_text_test
}  // namespace nimbril
