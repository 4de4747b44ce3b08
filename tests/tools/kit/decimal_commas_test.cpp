#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <unicode/locid.h>

#include "app/tools/kit/decimal_commas.h"

namespace nimbril {
namespace decimal_commas_test {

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

// The rules written as the patterns that define them, over short texts.
std::string byPatterns(const std::string& text, bool commaLocale) {
    const auto replaced = [](const icu::UnicodeString& in, const char16_t* pattern, const char16_t* with) {
        UErrorCode status = U_ZERO_ERROR;
        icu::RegexMatcher matcher{icu::UnicodeString(pattern), in, 0, status};
        return matcher.replaceAll(icu::UnicodeString(with), status);
    };
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    if (commaLocale) {
        unicode = replaced(unicode, uR"((?<=\d)\.(?=\d{3}(?!\d)))", u"");
        unicode = replaced(unicode, uR"((?<=\d),(?=\d))", u".");
    } else {
        unicode = replaced(unicode, uR"((?<=\d),(?=\d{1,2}(?!\d)))", u".");
    }
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

TEST(DecimalCommas, AgreeWithTheirPatternsOnEveryShortText) {
    const std::vector<std::string> alphabet = {"1", "\u0663", ".", ",", "a", " "};
    const icu::Locale point("en_US");
    const icu::Locale comma("de_DE");
    std::vector<std::string> texts{""};
    for (int length = 1; length <= 6; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts)
            for (const std::string& c : alphabet) longer.push_back(text + c);
        texts = std::move(longer);
        for (const std::string& text : texts) {
            ASSERT_EQ(UnitConversion::decimalCommas(text, point), byPatterns(text, false)) << "“" << text << "”";
            ASSERT_EQ(UnitConversion::decimalCommas(text, comma), byPatterns(text, true)) << "“" << text << "”";
        }
    }
}

TEST(DecimalCommas, LongTextsAreReadInOnePass) {
    const icu::Locale point("en_US");
    const icu::Locale comma("de_DE");
    std::string groups = "1";
    std::string groupsRead = "1";
    while (groups.size() < (1u << 20)) {
        groups += ".000";
        groupsRead += "000";
    }
    const struct {
        const char* what;
        const icu::Locale& locale;
        std::string text;
        std::string expected;
    } cases[] = {
        {"a megabyte of thousands points", comma, groups + ",5", groupsRead + ".5"},
        {"a megabyte of commas between digits", comma, "1" + std::string(1 << 20, ',') + "2",
         "1" + std::string(1 << 20, ',') + "2"},
        {"a megabyte of digits after a comma", point, "1," + std::string(1 << 20, '5'),
         "1," + std::string(1 << 20, '5')},
        {"a megabyte of spaces", point, std::string(1 << 20, ' ') + "1,5", std::string(1 << 20, ' ') + "1.5"},
        {"faulty bytes", point, "1,5\xff", "1.5\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnitConversion::decimalCommas(c.text, c.locale), c.expected) << c.what;
}

}  // namespace decimal_commas_test
}  // namespace nimbril
