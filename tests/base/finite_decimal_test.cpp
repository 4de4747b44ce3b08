#include "app/base/finite_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "tests/support/comma_locale.h"

namespace nimbril {
namespace finite_decimal_test {

struct Case {
    std::string text;
    std::optional<double> value;
};

const Case kCases[] = {
    {"42", 42},
    {"-3.5", -3.5},
    {"+7", 7},
    {"+0.25", 0.25},
    {".5", 0.5},
    {"1e3", 1000},
    {"2.5E-2", 0.025},
    {"-0", -0.0},
    {"1.7976931348623157e308", 1.7976931348623157e308},
    // A second sign, space on either side, a comma, or trailing text are not a number.
    {"+-1", std::nullopt},
    {"++1", std::nullopt},
    {"-+1", std::nullopt},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"1,5", std::nullopt},
    {"12px", std::nullopt},
    {"1.2.3", std::nullopt},
    {".", std::nullopt},
    {"+", std::nullopt},
    {"", std::nullopt},
    {std::string("1\0"
                 "2",
                 3),
     std::nullopt},
    // Nothing that is not finite, nor any other spelling of a number.
    {"inf", std::nullopt},
    {"-Infinity", std::nullopt},
    {"nan", std::nullopt},
    {"+nan", std::nullopt},
    {"1e999", std::nullopt},
    {"0x1p3", std::nullopt},
    {"0x10", std::nullopt},
};

void expectCases() {
    for (const Case& c : kCases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const std::optional<double> read = finiteDecimal(c.text);
        ASSERT_EQ(read.has_value(), c.value.has_value());
        if (read) {
            EXPECT_EQ(*read, *c.value);
            EXPECT_EQ(std::signbit(*read), std::signbit(*c.value));
        }
    }
}

TEST(FiniteDecimal, ReadsOnlyAWholeFiniteDecimalNumber) { expectCases(); }

TEST(FiniteDecimal, ReadsThePointUnderADecimalCommaLocale) {
    const testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    expectCases();
}

}  // namespace finite_decimal_test
}  // namespace nimbril
