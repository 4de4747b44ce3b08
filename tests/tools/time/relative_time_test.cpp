#include "app/tools/time/relative_time.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace nimbril {
namespace time_relative_time_test {

using RelativeTime::Unit;

struct IntervalCase {
    double distance;
    double seconds;  // the rounded interval handed to the formatter; 0 for "now"
    Unit unit;
};

class RelativeTimeInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(RelativeTimeInterval, RoundsToTheUnitItsSizeCallsForBothWays) {
    const IntervalCase& c = GetParam();
    for (const double sign : {1.0, -1.0}) {
        const auto interval = RelativeTime::interval(sign * c.distance);
        if (c.seconds == 0) {
            EXPECT_EQ(interval, std::nullopt) << sign * c.distance;
            continue;
        }
        ASSERT_TRUE(interval) << sign * c.distance;
        EXPECT_EQ(interval->seconds(), sign * c.seconds) << sign * c.distance;
        EXPECT_EQ(interval->unit, c.unit) << sign * c.distance;
    }
}

constexpr double kDay = 86400;
constexpr double kYear = 31536000;

INSTANTIATE_TEST_SUITE_P(
    Table, RelativeTimeInterval,
    ::testing::Values(IntervalCase{0, 0, Unit::second}, IntervalCase{0.9, 0, Unit::second},
                      IntervalCase{1, 1, Unit::second}, IntervalCase{1.5, 2, Unit::second},
                      IntervalCase{59.4, 59, Unit::second}, IntervalCase{59.5, 60, Unit::minute},
                      IntervalCase{3569, 3540, Unit::minute}, IntervalCase{3570, 3600, Unit::hour},
                      IntervalCase{84599, 82800, Unit::hour}, IntervalCase{84600, kDay, Unit::day},
                      IntervalCase{561599, 6 * kDay, Unit::day}, IntervalCase{561600, 604800, Unit::week},
                      IntervalCase{10 * kDay, 604800, Unit::week}, IntervalCase{29 * kDay, 2419200, Unit::week},
                      IntervalCase{30 * kDay, 2592000, Unit::month}, IntervalCase{364 * kDay, 31104000, Unit::month},
                      IntervalCase{365 * kDay, 31536000, Unit::year}, IntervalCase{400 * kDay, 31536000, Unit::year},
                      IntervalCase{1000 * kDay, 3 * 31536000.0, Unit::year}));

TEST(RelativeTime, DistancesThatAreNotFiniteHaveNoInterval) {
    EXPECT_EQ(RelativeTime::interval(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(RelativeTime::interval(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(RelativeTime::phrase(std::numeric_limits<double>::infinity(), 0, "en_US"), "");
}

// What ICU's own relative formatter says for a count of a unit, as the phrase should.
std::string icuPhrase(double count, URelativeDateTimeUnit unit, const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icu::Locale(locale), nullptr, UDAT_STYLE_LONG,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString out;
    formatter.formatNumeric(count, unit, out, status);
    std::string text;
    out.toUTF8String(text);
    return U_SUCCESS(status) ? text : "failed";
}

struct PhraseCase {
    double distance;
    const char* locale;
    std::string phrase;
};

class RelativeTimePhrase : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(RelativeTimePhrase, WordsTheRoundedInterval) {
    const PhraseCase& c = GetParam();
    const double reference = 1790412067;
    EXPECT_EQ(RelativeTime::phrase(reference + c.distance, reference, c.locale), c.phrase) << c.distance;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RelativeTimePhrase,
    ::testing::Values(
        PhraseCase{0, "en_US", "now"}, PhraseCase{-0.9, "en_US", "now"}, PhraseCase{59.4, "en_US", "in 59 seconds"},
        PhraseCase{-59.5, "en_US", "1 minute ago"}, PhraseCase{3569, "en_US", "in 59 minutes"},
        PhraseCase{-3570, "en_US", "1 hour ago"}, PhraseCase{kDay, "en_US", "in 1 day"},
        PhraseCase{10 * kDay, "en_US", "in 1 week"}, PhraseCase{-29 * kDay, "en_US", "4 weeks ago"},
        PhraseCase{30 * kDay, "en_US", "in 1 month"}, PhraseCase{-400 * kDay, "en_US", "1 year ago"},
        // Far counts stay a short phrase: three significant digits and a power of ten.
        PhraseCase{999999 * kYear, "en_US", "in 999,999 years"}, PhraseCase{1e6 * kYear, "en_US", "in 1E6 years"},
        PhraseCase{-1234567 * kYear, "en_US", "1.23E6 years ago"}, PhraseCase{1e308, "en_US", "in 3.17E300 years"},
        PhraseCase{-1e308, "en_US", "3.17E300 years ago"},
        PhraseCase{3 * kDay, "de_DE", icuPhrase(3, UDAT_REL_UNIT_DAY, "de_DE")},
        PhraseCase{-14 * kDay, "fr_FR", icuPhrase(-2, UDAT_REL_UNIT_WEEK, "fr_FR")}));

TEST(RelativeTime, AnotherLanguageIsNotEnglish) {
    EXPECT_NE(RelativeTime::phrase(3 * kDay, 0, "de_DE"), RelativeTime::phrase(3 * kDay, 0, "en_US"));
}

}  // namespace time_relative_time_test
}  // namespace nimbril
