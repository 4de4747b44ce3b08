#include "app/base/percent_decoding.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace percent_decoding_test {

TEST(PercentDecodingTest, DecodesEscapesToUtf8OrRefuses) {
    struct Case {
        const char* text;
        std::optional<std::string> decoded;
    };
    const Case cases[] = {
        {"plain", "plain"},         {"a%20b", "a b"},     {"https%3A%2F%2Fx.com%2fy", "https://x.com/y"},
        {"S%C3%A3o", "S\xC3\xA3o"}, {"a+b", "a+b"},       {"", ""},
        {"%", std::nullopt},        {"%4", std::nullopt}, {"%zz", std::nullopt},
        {"%C3", std::nullopt},  // half a character
        {"%FF", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(percentDecoded(c.text), c.decoded) << c.text;
}

TEST(PercentDecodingTest, BytesNeedNotBeUtf8ButEscapesMustBeWhole) {
    EXPECT_EQ(percentDecodedBytes("%FF%C3"), std::string("\xFF\xC3"));
    EXPECT_EQ(percentDecodedBytes("a%2"), std::nullopt);
}

}  // namespace percent_decoding_test
}  // namespace nimbril
