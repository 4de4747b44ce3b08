#include "app/base/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace nimbril {
namespace utf8_test {

TEST(Utf8, DecodesValidSequencesAndRefusesMalformedOnes) {
    struct Case {
        std::string_view bytes;
        char32_t first;
        std::size_t advance;
    };
    const Case cases[] = {
        {"a", U'a', 1},
        {"\xc3\xa9", 0xE9, 2},
        {"\xe2\x82\xac", 0x20AC, 3},
        {"\xf0\x9f\x98\x80", 0x1F600, 4},
        {"\xc0\xaf", kInvalidCodePoint, 1},          // overlong "/"
        {"\xed\xa0\x80", kInvalidCodePoint, 1},      // a surrogate
        {"\xf4\x90\x80\x80", kInvalidCodePoint, 1},  // beyond U+10FFFF
        {"\xe2\x82", kInvalidCodePoint, 1},          // cut short
        {"\x80", kInvalidCodePoint, 1},              // a lone continuation byte
    };
    for (const auto& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(decodeUtf8(c.bytes, pos), c.first) << c.bytes;
        EXPECT_EQ(pos, c.advance) << c.bytes;
        EXPECT_EQ(isValidUtf8(c.bytes), c.first != kInvalidCodePoint) << c.bytes;
    }
}

TEST(Utf8, RepairsByDroppingOrReplacingEachBadByte) {
    EXPECT_EQ(withoutInvalidUtf8("a\xffz\xe2\x82"), "az");
    EXPECT_EQ(withInvalidUtf8Replaced("a\xffz"), "a\xef\xbf\xbdz");
    EXPECT_EQ(withInvalidUtf8Replaced("caf\xc3\xa9"), "caf\xc3\xa9");
}

TEST(Utf8, CountsAndCutsByCodePoint) {
    const std::string_view text = "h\xc3\xa9llo\xf0\x9f\x98\x80";
    EXPECT_EQ(codePointCount(text), 6u);
    EXPECT_EQ(codePointPrefix(text, 2), "h\xc3\xa9");
    EXPECT_EQ(codePointPrefix(text, 99), text);
    EXPECT_EQ(lastCodePointStart(text), text.size() - 4);
    std::string out;
    appendUtf8(out, 0x1F600);
    EXPECT_EQ(out, "\xf0\x9f\x98\x80");
}

// A bad or good sequence in any place of a long text, where ASCII passes eight bytes at a time.
TEST(Utf8, ValidityOfALongTextDependsOnEveryByte) {
    const std::pair<std::string, bool> pieces[] = {
        {"\xff", false},    {"\xc3", false},        {"\xe2\x82", false},        {"\xed\xa0\x80", false},
        {"\xc3\xa9", true}, {"\xe2\x82\xac", true}, {"\xf0\x9f\x98\x80", true}, {"~", true},
    };
    for (const auto& [piece, valid] : pieces)
        for (std::size_t before = 0; before <= 17; ++before)
            for (std::size_t after : {std::size_t{0}, std::size_t{5}, std::size_t{8}, std::size_t{13}})
                EXPECT_EQ(isValidUtf8(std::string(before, 'a') + piece + std::string(after, 'b')), valid)
                    << before << " before, " << after << " after";
}

}  // namespace utf8_test
}  // namespace nimbril
