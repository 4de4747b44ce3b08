#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "app/tools/currency/amount_pieces.h"
#include "app/tools/currency/currency_query.h"

namespace nimbril {
namespace amount_pieces_test {

using CurrencyRates::AmountPieces;
using CurrencyRates::Query;

// The amount's grammar written as the pattern that defines it, run over short texts only.
std::optional<AmountPieces> byPattern(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    static const std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(R"((\D*?)\s*(-?\d[\d,]*(?:\.\d+)?|-?\.\d+)\s*(\D*))"), 0, status));
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(unicode, status));
    if (U_FAILURE(status) || !matcher->matches(status)) return std::nullopt;
    AmountPieces pieces;
    matcher->group(1, status).toUTF8String(pieces.prefix);
    matcher->group(2, status).toUTF8String(pieces.number);
    matcher->group(3, status).toUTF8String(pieces.suffix);
    return pieces;
}

std::string shown(const std::optional<AmountPieces>& pieces) {
    if (!pieces) return "nothing";
    return "[" + pieces->prefix + "|" + pieces->number + "|" + pieces->suffix + "]";
}

TEST(AmountPieces, AgreeWithTheirPatternOnEveryShortText) {
    // Blanks of three kinds, the number's marks, an ASCII and an Arabic-Indic digit, letters.
    const std::vector<std::string> alphabet = {" ", "\t", "\n", "\u00A0", "-", ".", ",", "1", "\u0663", "a", "$"};
    std::vector<std::string> texts{""};
    for (int length = 1; length <= 5; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts)
            for (const std::string& c : alphabet) longer.push_back(text + c);
        texts = std::move(longer);
        for (const std::string& text : texts) {
            const auto read = CurrencyRates::amountPieces(text);
            const auto wanted = byPattern(text);
            ASSERT_EQ(shown(read), shown(wanted)) << "“" << text << "”";
        }
    }
}

TEST(AmountPieces, ReadHostileAmountsInOnePass) {
    const std::string spaces(40000, ' ');
    const std::string megabyte(1 << 20, ' ');
    const struct {
        const char* what;
        std::string text;
        std::optional<Query> query;
    } cases[] = {
        {"40,000 spaces between symbol and number", "$" + spaces + "5", Query{5, "USD", std::nullopt}},
        {"a megabyte of spaces before the code", "5" + megabyte + "usd to eur", Query{5, "USD", "EUR"}},
        {"a megabyte of spaces and no number", "usd" + megabyte + "eur", std::nullopt},
        {"a megabyte of spaces alone", megabyte, std::nullopt},
        {"a megabyte of commas after a digit", "1" + std::string(1 << 20, ',') + " usd", Query{1, "USD", std::nullopt}},
        {"a megabyte of digits", std::string(1 << 20, '9') + " usd", std::nullopt},
        {"a 60,000-digit fraction", "0." + std::string(60000, '5') + " usd", Query{5.0 / 9.0, "USD", std::nullopt}},
        {"a megabyte of minus signs", std::string(1 << 20, '-') + "5 usd", std::nullopt},
        {"digits on both sides of a megabyte of letters", "1" + std::string(1 << 20, 'a') + "2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CurrencyRates::parseQuery(c.text), c.query) << c.what;
}

}  // namespace amount_pieces_test
}  // namespace nimbril
