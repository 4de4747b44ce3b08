#include <gtest/gtest.h>

#include "app/model/text_cleaning.h"
#include "app/model/unicode_text.h"

namespace nimbril {
namespace text_cleaning_test {

TEST(TextCleaning, SingleLine) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"two\r\nwords", "two words"},
        {"  doubled  and trailing  ", "  doubled  and trailing  "},  // no break or tab: untouched
        {"  doubled  and trailing \t", "doubled and trailing"},
        {"a\nb\u2028c\u2029d\u0085e\vf\fg", "a b c d e f g"},
        {"\n\n", ""},
        {"no\u00A0break\tspace", "no break space"},  // NBSP is white space once folding starts
        {"keeps\u00A0nbsp", "keeps\u00A0nbsp"},
        {"caf\u00E9\n\u4E16\u754C", "caf\u00E9 \u4E16\u754C"},
        {"\u202Eevil\u202C\nline", "evil line"},
        {"\u202E", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(singleLine(c.in), c.out) << c.in;
}

TEST(TextCleaning, RemovesTheTwelveInvisibleScalars) {
    const std::string all = "\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069\u200B\u2060\uFEFF";
    EXPECT_EQ(withoutDirectionOverrides("a" + all + "b"), "ab");
    EXPECT_EQ(withoutDirectionOverrides("x\u202Ey\uFEFFz"), "xyz");
    // Neighbours of the set stay: U+200C, U+200D (emoji joiner), U+2065, U+202F.
    const std::string kept = "\u200C\u200D\u202F\u2061\U0001F469\u200D\U0001F4BB";
    EXPECT_EQ(withoutDirectionOverrides(kept), kept);
}

// What is to be cleaned found in any place of a long text: at the start or end of the eight-byte
// words that plain runs pass in, or just after a byte that only looks like the start of one.
TEST(TextCleaning, CleansWhatLiesAnywhereInALongText) {
    struct Case {
        const char* piece;
        const char* cleaned;  // what singleLine makes of "a…a" + piece + "b…b"
    } cases[] = {
        {"\n", " "},
        {"\t", " "},
        {"\r\n", " "},
        {"\u0085", " "},
        {"\u2028", " "},
        {"\u202E", ""},
        {"\uFEFF", ""},
        {"\u20AC\u200B", "\u20AC"},  // a euro sign, then a zero-width space
        {"\uFF46\u2060", "\uFF46"},  // a fullwidth letter, then a word joiner
        {"\u00E9", "\u00E9"},        // no break, nothing invisible: kept
        {"\u2027", "\u2027"},        // beside the line separator, but none
    };
    for (const Case& c : cases) {
        for (std::size_t before = 0; before <= 17; ++before) {
            for (std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{9}}) {
                const std::string text = std::string(before, 'a') + c.piece + std::string(after, 'b');
                std::string expected = std::string(before, 'a') + c.cleaned + std::string(after, 'b');
                // A break at either end is trimmed away, not turned into a space.
                if (std::string(c.cleaned) == " " && (before == 0 || after == 0)) {
                    expected = std::string(before, 'a') + std::string(after, 'b');
                }
                EXPECT_EQ(singleLine(text), expected) << before << " before, " << after << " after " << c.piece;
            }
        }
    }
}

TEST(TextCleaning, UnchangedTextIsNotCopied) {
    std::string title = "A plain title long enough to live on the heap, not in the small buffer";
    const char* buffer = title.data();
    std::string cleaned = singleLine(std::move(title));
    EXPECT_EQ(cleaned.data(), buffer);
}

TEST(UnicodeText, CharactersAreGraphemeClusters) {
    struct Case {
        std::string text;
        std::size_t count;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"a\r\nb", 3},
        {"e\u0301", 1},
        {"\U0001F44D\U0001F3FD", 1},        // thumbs up with a skin tone
        {"\U0001F1E9\U0001F1EA", 1},        // a flag
        {"\U0001F469\u200D\U0001F4BB", 1},  // a joined emoji
        {"\U0001F1E9\U0001F1EAabcdefgh", 9},
    };
    for (const Case& c : cases) EXPECT_EQ(characterCount(c.text), c.count) << c.text;
}

TEST(UnicodeText, PrefixCutsWholeCharacters) {
    EXPECT_EQ(prefixCharacters("abcdefghij", 8), "abcdefgh");
    EXPECT_EQ(prefixCharacters("\U0001F1E9\U0001F1EAabcdefgh", 8), "\U0001F1E9\U0001F1EAabcdefg");
    EXPECT_EQ(prefixCharacters("e\u0301e\u0301e\u0301", 2), "e\u0301e\u0301");
    EXPECT_EQ(prefixCharacters("a\r\nb", 2), "a\r\n");
    EXPECT_EQ(prefixCharacters("short", 8), "short");
    EXPECT_EQ(prefixCharacters("abc", 0), "");
    EXPECT_EQ(prefixCharacters("", 3), "");
}

TEST(UnicodeText, CanonicalEquivalence) {
    EXPECT_TRUE(sameText("caf\u00E9", "cafe\u0301"));
    EXPECT_TRUE(sameText("\u212B", "\u00C5"));  // angstrom sign and A with ring
    EXPECT_FALSE(sameText("cafe", "caf\u00E9"));
    EXPECT_FALSE(sameText("ﬁ", "fi"));  // compatibility, not canonical
    EXPECT_FALSE(sameText("a", "A"));
}

TEST(UnicodeText, ControlAndAlphanumericScalarsByGeneralCategory) {
    struct Case {
        char32_t scalar;
        bool control, alphanumeric;
    };
    const Case cases[] = {
        {U'a', false, true},      {U'\u00e9', false, true}, {U'5', false, true},      {U'\u0663', false, true},
        {U'\u0301', false, true}, {U'\u0436', false, true}, {U'.', false, false},     {U' ', false, false},
        {U'\t', true, false},     {U'\x7f', true, false},   {U'\u200b', true, false}, {U'\U0001F600', false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isControlScalar(c.scalar), c.control) << static_cast<std::uint32_t>(c.scalar);
        EXPECT_EQ(isAlphanumericScalar(c.scalar), c.alphanumeric) << static_cast<std::uint32_t>(c.scalar);
    }
}

TEST(UnicodeText, CanonicallyComposed) {
    EXPECT_EQ(canonicallyComposed("cafe\u0301"), "caf\u00E9");
    EXPECT_EQ(canonicallyComposed("\u212B"), "\u00C5");
    EXPECT_EQ(canonicallyComposed("\uFB01"), "\uFB01");  // compatibility forms stay
    EXPECT_EQ(canonicallyComposed("plain"), "plain");
    EXPECT_EQ(canonicallyComposed("bad \xFF byte"), "bad \xFF byte");
}

}  // namespace text_cleaning_test
}  // namespace nimbril
