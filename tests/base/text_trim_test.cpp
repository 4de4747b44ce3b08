#include "app/base/text_trim.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace text_trim_test {

TEST(TextTrim, WhiteSpaceTrimsUnicodeSpaceAtBothEnds) {
    EXPECT_EQ(trimmedWhiteSpace("  Run the  migrations\t\n"), "Run the  migrations");
    EXPECT_EQ(trimmedWhiteSpace("\xc2\xa0\xe3\x80\x80task\xe2\x80\x83"), "task");
    EXPECT_EQ(trimmedWhiteSpace(" \t "), "");
}

TEST(TextTrim, EachSetTrimsOnlyItsOwnCharacters) {
    struct Case {
        std::string_view text;
        std::string_view whiteSpace, horizontal, ascii, blanks;
    };
    const Case cases[] = {
        // Line breaks are white space but not horizontal space.
        {"\n a \r\n", "a", "\n a \r\n", "a", "\n a \r\n"},
        // U+2028 (line separator) and U+0085 are white space only.
        {"\xe2\x80\xa8x\xc2\x85", "x", "\xe2\x80\xa8x\xc2\x85", "\xe2\x80\xa8x\xc2\x85", "\xe2\x80\xa8x\xc2\x85"},
        // No-break space is horizontal, not ASCII.
        {"\xc2\xa0y\t", "y", "y", "\xc2\xa0y", "\xc2\xa0y"},
        // Vertical tab and form feed are ASCII space but not blanks.
        {"\v z \f", "z", "\v z \f", "z", "\v z \f"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimmedWhiteSpace(c.text), c.whiteSpace);
        EXPECT_EQ(trimmedHorizontalSpace(c.text), c.horizontal);
        EXPECT_EQ(trimmedAsciiSpace(c.text), c.ascii);
        EXPECT_EQ(trimmedBlanks(c.text), c.blanks);
    }
}

TEST(TextTrim, InvalidBytesAreTextNotSpace) {
    // A stray continuation byte or a cut sequence at either end stops trimming.
    EXPECT_EQ(trimmedWhiteSpace(" \x80 "), "\x80");
    EXPECT_EQ(trimmedWhiteSpace(" a\xe2\x80"), "a\xe2\x80");
    EXPECT_EQ(trimmedWhiteSpace("\xe2\x80\x80"), "");  // U+2000, a whole space
}

}  // namespace text_trim_test
}  // namespace nimbril
