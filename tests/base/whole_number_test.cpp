#include "app/base/whole_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace nimbril {
namespace whole_number_test {

TEST(WholeNumberTest, ReadsTheWholeTextAsOneSignedOrUnsignedDecimal) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> whole;
        std::optional<std::int64_t> natural;
        std::optional<std::uint8_t> byte;
    };
    const Case cases[] = {
        {"42", 42, 42, 42},
        {"+42", 42, std::nullopt, 42},
        {"-42", -42, std::nullopt, std::nullopt},
        {"007", 7, 7, 7},
        {"0", 0, 0, 0},
        {"256", 256, 256, std::nullopt},
        {"9223372036854775807", INT64_MAX, INT64_MAX, std::nullopt},
        {"-9223372036854775808", INT64_MIN, std::nullopt, std::nullopt},
        {"9223372036854775808", std::nullopt, std::nullopt, std::nullopt},
        {"+-5", std::nullopt, std::nullopt, std::nullopt},
        {"++5", std::nullopt, std::nullopt, std::nullopt},
        {"--5", std::nullopt, std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt, std::nullopt},
        {"5.0", std::nullopt, std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt, std::nullopt},
        {"\xd9\xa3", std::nullopt, std::nullopt, std::nullopt},  // an Arabic-Indic three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wholeNumber<std::int64_t>(c.text), c.whole);
        EXPECT_EQ(naturalNumber<std::int64_t>(c.text), c.natural);
        EXPECT_EQ(wholeNumber<std::uint8_t>(c.text), c.byte);
    }
}

}  // namespace whole_number_test
}  // namespace nimbril
