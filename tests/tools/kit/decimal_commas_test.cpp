#include <gtest/gtest.h>

#include <string>

#include <unicode/locid.h>

#include "app/tools/kit/decimal_commas.h"

namespace nimbril {
namespace {

TEST(DecimalCommas, TurnsDecimalCommasIntoPointsByTheLocalesMark) {
    struct Case {
        const char* locale;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        // A point locale: only a comma before one or two final digits is a decimal comma.
        {"en_US", "1,85", "1.85"},
        {"en_US", "1,5", "1.5"},
        {"en_US", "1,920", "1,920"},
        {"en_US", "1,234.50", "1,234.50"},
        {"en_US", "1,5x2,25", "1.5x2.25"},
        {"en_US", "1,234", "1,234"},
        {"en_US", "1,2345", "1,2345"},
        {"en_US", "a,5", "a,5"},
        {"en_US", "1, 5", "1, 5"},
        {"en_US", "1920px", "1920px"},
        {"en_US", "", ""},
        // A comma locale: thousands points go, then every comma between digits is a point.
        {"de_DE", "1.234,5", "1234.5"},
        {"de_DE", "1.234.567", "1234567"},
        {"de_DE", "1,920", "1.920"},
        {"de_DE", "1.5", "1.5"},
        {"de_DE", "1.2345", "1.2345"},
        {"de_DE", "12,5 km", "12.5 km"},
        {"de_DE", "a,5", "a,5"},
        {"fr_FR", "3,75", "3.75"},
        {"de_DE", "€ 1.000", "€ 1000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitConversion::decimalCommas(c.text, icu::Locale(c.locale)), c.expected)
            << c.locale << " " << c.text;
}

}  // namespace
}  // namespace nimbril
