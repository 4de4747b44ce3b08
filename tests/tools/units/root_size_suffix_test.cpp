#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "app/tools/units/root_size_suffix.h"
#include "app/tools/units/unit_query.h"
#include "tests/tools/units/units_locale.h"

namespace nimbril::UnitConversion {
namespace root_size_suffix_test {

// The suffix's grammar written as the pattern that defines it: its first match, over short texts.
std::string byPattern(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    static const std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(R"(\s*(?:at|@|base)\s*(\d+(?:\.\d+)?)\s*(?:px)?\s*$)"),
                                   UREGEX_CASE_INSENSITIVE, status));
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(unicode, status));
    if (U_FAILURE(status) || !matcher->find(status)) return "nothing";
    std::string before;
    std::string number;
    unicode.tempSubString(0, matcher->start(status)).toUTF8String(before);
    matcher->group(1, status).toUTF8String(number);
    return std::to_string(before.size()) + " " + number;
}

std::string shown(const std::optional<RootSizeSuffix>& suffix) {
    if (!suffix) return "nothing";
    return std::to_string(suffix->start) + " " + std::string(suffix->number);
}

TEST(RootSizeSuffix, AgreesWithItsPatternOnManyTexts) {
    const std::vector<std::string> pieces = {" ", "\t", "\u00A0", "at", "AT", "@",  "base", "BaSe", "ba\u017Fe",
                                             "1", "25", "2.5",    ".",  "px", "Px", "x",    "a",    "\u0663"};
    std::vector<std::string> texts{""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts)
            for (const std::string& piece : pieces) longer.push_back(text + piece);
        texts = std::move(longer);
        for (const std::string& text : texts)
            ASSERT_EQ(shown(rootSizeSuffix(text)), byPattern(text)) << "“" << text << "”";
    }
    std::mt19937 random(107);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(5, 10);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += pieces[piece(random)];
        ASSERT_EQ(shown(rootSizeSuffix(text)), byPattern(text)) << "“" << text << "”";
    }
}

// Typed or pasted text of any length is read in one pass, with the answer or the reason.
TEST(RootSizeSuffix, HostileQueriesGiveTheirAnswerOrTheirError) {
    const testing::DefaultIcuLocale english{"en_US"};
    ASSERT_TRUE(english.tookEffect());
    const icu::Locale locale("en_US");
    const std::string spaces(8000, ' ');
    const std::string megabyte(1 << 20, ' ');
    const std::string digits(60000, '9');
    std::string manyAt = "rem";
    for (int i = 0; i < 8000; ++i) manyAt += " at";
    struct Reading {
        double baseValue;
        const char* unit;
        double cssBase;
    };
    const struct {
        const char* what;
        std::string text;
        std::variant<Reading, ParseError> outcome;
    } cases[] = {
        {"8,000 spaces", spaces, ParseError::empty()},
        {"a megabyte of spaces", megabyte, ParseError::empty()},
        {"8,000 spaces after a size", "1.5rem" + spaces, Reading{24, "rem", 16}},
        {"8,000 spaces inside the suffix", "1.5rem at" + spaces + "18px", Reading{27, "rem", 18}},
        {"a megabyte of spaces around the suffix", "1.5rem" + megabyte + "at 18px" + megabyte, Reading{27, "rem", 18}},
        {"8,000 spaces before the unit", "5" + spaces + "km", Reading{5000, "km", 16}},
        {"a megabyte of spaces around an amount", megabyte + "5 km" + megabyte, Reading{5000, "km", 16}},
        {"8,000 times at", "1" + manyAt, ParseError::unknownUnit(manyAt)},
        {"a 60,000-digit size", "1rem at " + digits, ParseError::unknownUnit("1rem at " + digits)},
        {"a 60,000-digit amount", digits + " km", ParseError::unknownUnit(digits + " km")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = parse(c.text, locale);
        if (const auto* error = std::get_if<ParseError>(&c.outcome)) {
            ASSERT_FALSE(parsed.ok());
            EXPECT_EQ(parsed.error(), *error);
        } else {
            const Reading& reading = std::get<Reading>(c.outcome);
            ASSERT_TRUE(parsed.ok()) << parsed.error().word.substr(0, 80);
            EXPECT_DOUBLE_EQ(parsed.value().quantity.baseValue, reading.baseValue);
            EXPECT_EQ(parsed.value().quantity.unit.id, reading.unit);
            EXPECT_EQ(parsed.value().cssBase, reading.cssBase);
        }
    }
}

}  // namespace root_size_suffix_test
}  // namespace nimbril::UnitConversion
