#include "app/design/formatting.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace nimbril {
namespace formatting_test {

using namespace Formatting;
using D = Density;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
const std::string kMinus = "\xE2\x88\x92";
const std::string kNarrowSpace = "\xE2\x80\xAF";  // ICU puts it before AM/PM

// The current locale and time zone are pinned, so the platform's texts are known.
class FormattingTest : public ::testing::Test {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("America/New_York"));
    }
};

TEST_F(FormattingTest, Duration) {
    struct Case {
        double seconds;
        const char* compact;
        const char* regular;
    };
    const Case cases[] = {
        {0, "0s", "0s"},
        {-5, "0s", "0s"},
        {59.4, "59s", "59s"},
        {59.5, "1m", "1m"},
        {65, "1m", "1m 5s"},
        {119, "1m", "1m 59s"},
        {599, "9m", "9m 59s"},
        {600, "10m", "10m"},
        {601, "10m", "10m"},
        {630, "10m", "10m"},
        {3600, "1h", "1h"},
        {3660, "1h", "1h 1m"},
        {86400, "1d", "1d"},
        {90000, "1d", "1d 1h"},
        {2 * 86400 + 2400, "2d", "2d"},
        {kNaN, "0s", "0s"},
        {-kInfinity, "0s", "0s"},
        {kInfinity, "106751991167300d", "106751991167300d 15h"},
        {1e300, "106751991167300d", "106751991167300d 15h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(duration(c.seconds, D::compact), c.compact) << c.seconds;
        EXPECT_EQ(duration(c.seconds, D::regular), c.regular) << c.seconds;
    }
}

TEST_F(FormattingTest, Currency) {
    struct Case {
        double amount;
        const char* code;
        D density;
        const char* expected;
    };
    const Case cases[] = {
        {1234.5, "USD", D::compact, "$1,234"},
        {1234.5, "USD", D::regular, "$1,234"},
        {12.004, "USD", D::regular, "$12"},
        {12.5, "USD", D::regular, "$12.50"},
        {-0.001, "USD", D::regular, "$0"},
        {-0.004, "EUR", D::compact, "€0"},
        {-12.5, "USD", D::regular, "-$12.50"},
        {25000, "USD", D::compact, "$25.0K"},
        {25000, "USD", D::regular, "$25,000"},
        {-1234567, "USD", D::compact, "-$1.23M"},
        {9999.99, "USD", D::compact, "$10,000"},
        {12.5, "eur", D::regular, "€12.50"},
        {12.5, "dollars", D::regular, "12.50 dollars"},
        {kNaN, "USD", D::regular, "$NaN"},
        {kInfinity, "USD", D::compact, "$∞"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(currency(c.amount, c.code, c.density, "en_US"), c.expected) << c.amount << " " << c.code;
    EXPECT_EQ(currency(1234.5, "EUR", D::regular, "de_DE"), "1.234\xC2\xA0€");
}

TEST_F(FormattingTest, Number) {
    struct Case {
        double value;
        std::optional<std::string> unit;
        std::optional<std::int64_t> precision;
        D density;
        const char* expected;
    };
    const Case cases[] = {
        {3.14159, std::nullopt, std::nullopt, D::regular, "3.14"},
        {2.0, std::nullopt, std::nullopt, D::regular, "2"},
        {0.004, std::nullopt, std::nullopt, D::regular, "0"},
        {-0.004, std::nullopt, std::nullopt, D::regular, "0"},
        {-0.0, std::nullopt, std::nullopt, D::regular, "0"},
        {-0.0004, std::nullopt, 3, D::regular, "0.000"},
        {2.5, std::nullopt, 3, D::regular, "2.500"},
        {1234.5, std::nullopt, 0, D::regular, "1,234"},
        {25000, std::nullopt, std::nullopt, D::compact, "25.0K"},
        {25000, std::nullopt, std::nullopt, D::regular, "25,000"},
        {1234567, std::nullopt, 4, D::compact, "1.23M"},
        {5, std::string("%"), std::nullopt, D::regular, "5%"},
        {21.5, std::string("°C"), std::nullopt, D::regular, "21.5°C"},
        {5, std::string("ms"), std::nullopt, D::regular, "5 ms"},
        {2, std::string("x2"), std::nullopt, D::regular, "2 x2"},
        {12, std::string("km"), std::nullopt, D::regular, "12 km"},
        {12, std::string(""), std::nullopt, D::regular, "12"},
        {12, std::string("°C/h"), std::nullopt, D::regular, "12 °C/h"},
        {1536, std::string("Bytes"), std::nullopt, D::regular, "1,536 Bytes"},
        {1.5, std::nullopt, -3, D::regular, "2"},
        {1.5, std::nullopt, 1000000, D::regular, "1.50000000000000000000"},
        {kNaN, std::nullopt, std::nullopt, D::compact, "NaN"},
        {-kInfinity, std::nullopt, 2, D::compact, "-∞"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(number(c.value, c.unit, c.precision, c.density, "en_US"), c.expected) << c.value;
}

TEST_F(FormattingTest, ByteCounts) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {1536, "1.5 KB"},
        {0, "Zero KB"},
        {0.9, "Zero KB"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {2500000, "2.5 MB"},
        {-1536, "-1.5 KB"},
        {1.5e9, "1.5 GB"},
        {kNaN, "Zero KB"},
        {1e30, "9.22 EB"},
        // A count that rounds up to a thousand of its unit reads as one of the next.
        {999999, "1 MB"},
        {-999999, "-1 MB"},
        {999940, "999.9 KB"},
        {999999999, "1 GB"},
        {999940000, "999.9 MB"},
        {999999999999, "1 TB"},
        {1000, "1 KB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(number(c.value, std::string("bytes"), 3, D::compact, "de_DE"), c.expected) << c.value;
}

TEST_F(FormattingTest, TypedValues) {
    struct Case {
        TypedValue value;
        std::string expected;
    };
    const Case cases[] = {
        {TypedValue::percent(0.053), "5.3%"},
        {TypedValue::percent(0.53), "53%"},
        {TypedValue::percent(0.0004), "0%"},
        {TypedValue::percent(-0.0004), "0%"},
        {TypedValue::percent(0.0004, 2), "0.04%"},
        {TypedValue::percent(0.5, 2), "50.00%"},
        {TypedValue::percent(0.5, std::numeric_limits<std::int64_t>::max()), "50.00000000000000000000%"},
        {TypedValue::currency(12.5, "USD"), "$12.50"},
        {TypedValue::number(3.14159, std::string("km")), "3.14 km"},
        {TypedValue::duration(65), "1m 5s"},
        {TypedValue::text("  as is "), "  as is "},
        {TypedValue::date(1781000000), "6:13" + kNarrowSpace + "AM"},
    };
    for (const Case& c : cases) EXPECT_EQ(string(c.value, D::regular, "en_US"), c.expected) << c.expected;
}

TEST_F(FormattingTest, Clocks) {
    const double at = 1781000000;  // 2026-06-09 10:13:20 UTC
    EXPECT_EQ(clock(at, std::string("Asia/Tokyo"), "en_US"), "7:13" + kNarrowSpace + "PM");
    EXPECT_EQ(clock(at, std::string("Not/AZone"), "en_US"), "6:13" + kNarrowSpace + "AM");
    EXPECT_EQ(clock(at, std::nullopt, "de_DE"), "06:13");
    EXPECT_EQ(string(TypedValue::clock(std::string("Nowhere/Else")), D::compact, "en_US", at),
              "6:13" + kNarrowSpace + "AM");
    EXPECT_EQ(string(TypedValue::clock(std::string("UTC")), D::compact, "en_GB", at), "10:13");
    EXPECT_EQ(clock(kNaN, std::nullopt, "en_US"), "");
}

TEST_F(FormattingTest, SkeletonsTakeTheLocalesOwnPatternInTheGivenZone) {
    const double at = 1781000000;  // Tuesday 2026-06-09 10:13:20 UTC
    struct Case {
        const char* skeleton;
        std::optional<std::string> zone;
        const char* locale;
        std::string expected;
    };
    const Case cases[] = {
        {"EEE jmm", std::string("Asia/Tokyo"), "en_US", "Tue 7:13" + kNarrowSpace + "PM"},
        {"EEE jmm", std::nullopt, "en_US", "Tue 6:13" + kNarrowSpace + "AM"},
        {"EEE jmm", std::string("Not/AZone"), "en_US", "Tue 6:13" + kNarrowSpace + "AM"},
        {"EEE jmm", std::string("Europe/Berlin"), "de_DE", "Di., 12:13"},
        {"EEE jmm", std::string("Pacific/Auckland"), "en_GB", "Tue 22:13"},
        {"jmm", std::string("UTC"), "en_GB", "10:13"},
    };
    for (const Case& c : cases) EXPECT_EQ(withSkeleton(at, c.skeleton, c.zone, c.locale), c.expected) << c.skeleton;
    EXPECT_EQ(withSkeleton(kNaN, "EEE jmm", std::nullopt, "en_US"), "");
    EXPECT_EQ(withSkeleton(kInfinity, "jmm", std::nullopt, "en_US"), "");
}

TEST_F(FormattingTest, SignedDelta) {
    struct Case {
        double change;
        TypedValue like;
        D density;
        std::string expected;
    };
    const Case cases[] = {
        {-0.0, TypedValue::duration(1), D::regular, "+0s"},
        {-2, TypedValue::duration(1), D::regular, kMinus + "2s"},
        {0, TypedValue::number(1), D::regular, "+0"},
        {-12.5, TypedValue::currency(1, "USD"), D::regular, kMinus + "$12.50"},
        {25000, TypedValue::currency(1, "USD"), D::compact, "+$25.0K"},
        {0.0123, TypedValue::percent(0.5), D::regular, "+1.2%"},
        {-0.0123, TypedValue::percent(0.5, 0), D::regular, kMinus + "1%"},
        {-0.00001, TypedValue::percent(0.5), D::regular, kMinus + "0.0%"},
        {3.5, TypedValue::number(1, std::string("km"), 1), D::regular, "+3.5 km"},
        {-1234.5678, TypedValue::text("x"), D::regular, kMinus + "1,234.5678"},
        {kNaN, TypedValue::duration(1), D::regular, "+0s"},
    };
    for (const Case& c : cases) EXPECT_EQ(signedDelta(c.change, c.like, c.density), c.expected) << c.expected;
}

TEST_F(FormattingTest, Stopwatch) {
    struct Case {
        double seconds;
        const char* expected;
    };
    const Case cases[] = {
        {59.99, "0:59"},      {3599, "59:59"},
        {3600, "1:00:00"},    {-30, "0:00"},
        {245, "4:05"},        {3723, "1:02:03"},
        {97200, "27:00:00"},  {kNaN, "0:00"},
        {-kInfinity, "0:00"}, {kInfinity, "2562047788015215:30:07"},
    };
    for (const Case& c : cases) EXPECT_EQ(stopwatch(c.seconds), c.expected) << c.seconds;
}

TEST(FormattingInlineCode, Runs) {
    using R = InlineRun;
    struct Case {
        const char* text;
        std::vector<InlineRun> expected;
    };
    const Case cases[] = {
        {"use `git status` now", {R::plain("use"), R::code("git status"), R::plain("now")}},
        {"a `` b", {R::plain("a"), R::plain("b")}},
        {"open `file", {R::plain("open"), R::plain("`file")}},
        {"open `my file", {R::plain("open"), R::plain("`my"), R::plain("file")}},
        {"plain  words here ", {R::plain("plain"), R::plain("words"), R::plain("here")}},
        {"tab\tstays", {R::plain("tab\tstays")}},
        {"a`b`c", {R::plain("a"), R::code("b"), R::plain("c")}},
        {"` spaced `", {R::code(" spaced ")}},
        {"", {}},
        {"    ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(renderInlineCode(c.text), c.expected) << c.text;
}

TEST(FormattingInlineCode, WithoutCodeMarks) {
    EXPECT_EQ(withoutCodeMarks("two  spaces stay "), "two  spaces stay ");
    EXPECT_EQ(withoutCodeMarks("run `make`  now"), "run make now");
    EXPECT_EQ(withoutCodeMarks("a`b`c"), "a b c");
}

TEST(FormattingInlineCode, PathOrHashShaped) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"a/b", true},
        {"deadbeef", true},
        {"abc123", false},
        {"0123456789 ", false},
        {"ghijklmn", false},
        {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBD\x81\xEF\xBC\xA2"
         "cdef",
         true},  // full-width 1 2 a B
        {"abcdefé", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(looksPathOrHashShaped(c.text), c.expected) << c.text;
}

}  // namespace formatting_test
}  // namespace nimbril
