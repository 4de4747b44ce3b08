// ASCII case for protocol words: only the 26 letters change, and every other byte (UTF-8 of a
// dotted or dotless i among them) stays as it is, whatever the locale.
#include "app/base/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbril {
namespace ascii_case_test {

TEST(AsciiCase, OnlyTheTwentySixLettersChangeCase) {
    struct Case {
        std::string a, b;
        bool same;
    };
    const Case cases[] = {
        {"Content-Type", "content-type", true},
        {"AUTHORIZATION", "authorization", true},
        {"Proxy-Authorization", "proxy-authorizatioN", true},
        {"", "", true},
        {"Cookie", "Cookies", false},
        {"a-b", "a_b", false},
        // "İ" (U+0130) and "ı" (U+0131) are neither "I" nor "i".
        {"\xC4\xB0" "D", "iD", false},
        {"\xC4\xB1" "d", "id", false},
        {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(asciiEqualsIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(asciiEqualsIgnoringCase(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
    EXPECT_EQ(asciiLowercased("X-İd: ÉTÉ"), "x-İd: ÉtÉ");
    EXPECT_EQ(asciiUppercased("ıd-été"), "ıD-éTé");
}

}  // namespace ascii_case_test
}  // namespace nimbril
