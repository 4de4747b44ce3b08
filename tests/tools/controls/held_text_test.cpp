#include "app/tools/controls/held_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace nimbril {
namespace held_text_test {

// The editor's raw text marks each of its line breaks so.
constexpr char16_t kBreak = u'\u2029';

std::string printable(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char code[12];
            std::snprintf(code, sizeof code, "<%04X>", unsigned(c));
            out += code;
        }
    }
    return out;
}

TEST(HeldText, TheEditorTakesNoHalfOfACRLFOrASurrogatePair) {
    struct Case {
        std::u16string text;
        std::size_t limit;
        std::size_t length;
    };
    const Case cases[] = {
        {u"abc", 5, 3},          {u"abc", 2, 2},          {u"a\r\nb", 2, 1}, {u"a\r\nb", 3, 3},
        {u"a\U0001F680b", 2, 1}, {u"a\U0001F680b", 3, 3}, {u"ab\r", 2, 2},   {u"", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeldText::headLength(c.text, c.limit), c.length) << printable(c.text) << " at " << c.limit;
}

// What the editor's document makes of a text: every line break one break of its own, U+00A0 and
// U+2028 kept; the raw text tells a U+00A0 from a space.
TEST(HeldText, TheEditorShowsEachBreakAsOneAndKeepsEveryOtherCharacter) {
    struct Case {
        std::u16string text;
        std::size_t length;
        std::u16string shown;
        bool shows;
    };
    const std::u16string crlf = std::u16string(u"one") + kBreak + u"two";
    const Case cases[] = {
        {u"one\r\ntwo", 8, crlf, true},
        {u"one\ntwo", 7, crlf, true},
        {u"one\rtwo", 7, crlf, true},
        {u"one\u2029two", 7, crlf, true},
        {u"a\u00A0b", 3, u"a\u00A0b", true},
        {u"a\u00A0b", 3, u"a b", false},
        {u"a b", 3, u"a\u00A0b", false},
        {u"one\u2028two", 7, u"one\u2028two", true},
        {u"one\u2028two", 7, crlf, false},
        // A Shift+Return the editor holds as a line separator went into the text as a line feed.
        {u"one\ntwo", 7, u"one\u2028two", true},
        {u"one\r\ntwo", 8, u"one\u2028two", false},
        // The first part of a longer text.
        {u"head\r\nrest", 4, u"head", true},
        {u"head\r\nrest", 5, u"head", false},
        {u"head", 5, u"head", false},
        {u"x\r\n\r\n", 5, std::u16string(u"x") + kBreak + kBreak, true},
        {u"x\r\n\r\n", 5, std::u16string(u"x") + kBreak, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeldText::shows(c.text, c.length, c.shown), c.shows)
            << printable(c.text) << " (" << c.length << ") as " << printable(c.shown);
}

TEST(HeldText, WhatIsTypedTakesTheEditorsBreaksAsLineFeeds) {
    EXPECT_EQ(HeldText::typed(std::u16string(u"a") + kBreak + u"b\u2028c\u00A0\t\r"), u"a\nb\nc\u00A0\t\r");
}

// A key changes only the characters it touches: the held text's own line endings, no-break
// spaces and line separators stay as they were, wherever the key went.
TEST(HeldText, AnEditGoesIntoTheHeldTextTouchingOnlyWhatItChanged) {
    const auto b = [](std::u16string_view left, std::u16string_view right) {
        return std::u16string(left) + kBreak + std::u16string(right);
    };
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t shownLength;
        std::u16string before;
        std::u16string after;
        std::size_t cursor;
        std::u16string edited;
        std::size_t editedLength;
    };
    const Case cases[] = {
        {"a key after a no-break space", u"a\u00A0b", 3, u"a\u00A0b", u"a\u00A0b!", 4, u"a\u00A0b!", 4},
        {"a key after CRLF text", u"one\r\ntwo", 8, b(u"one", u"two"), b(u"one", u"two!"), 8, u"one\r\ntwo!", 9},
        {"a key after a line separator", u"one\u2028two", 7, u"one\u2028two", u"one\u2028two!", 8, u"one\u2028two!", 8},
        {"a key before a CRLF", u"one\r\ntwo", 8, b(u"one", u"two"), b(u"one!", u"two"), 4, u"one!\r\ntwo", 9},
        {"a no-break space typed", u"ab", 2, u"ab", u"a\u00A0b", 2, u"a\u00A0b", 3},
        {"Return at the end of a CRLF line", u"a\r\nb", 4, b(u"a", u"b"), b(u"a", b(u"", u"b")), 2, u"a\n\r\nb", 5},
        {"Shift+Return", u"a\r\nb", 4, b(u"a", u"b"), b(u"a", u"b\u2028"), 4, u"a\r\nb\n", 5},
        // Of two equal breaks, the one the cursor was beside goes.
        {"Backspace over the CRLF of two breaks", u"x\r\n\ny", 5, b(u"x", b(u"", u"y")), b(u"x", u"y"), 1, u"x\ny", 3},
        {"Backspace over the LF of two breaks", u"x\r\n\ny", 5, b(u"x", b(u"", u"y")), b(u"x", u"y"), 2, u"x\r\ny", 4},
        {"a selection replaced", u"a\u00A0b\u00A0c", 5, u"a\u00A0b\u00A0c", u"a\u00A0XY\u00A0c", 4, u"a\u00A0XY\u00A0c",
         6},
        {"a paste of several lines", u"a\r\nb", 4, b(u"a", u"b"), b(u"a1", b(u"2\u20283", u"b")), 6, u"a1\n2\n3\r\nb",
         9},
        {"a key in the first part of a longer text", u"head\r\nrest", 4, u"head", u"head!", 5, u"head!\r\nrest", 5},
        {"all of the first part deleted", u"head\r\nrest", 4, u"head", u"", 0, u"\r\nrest", 0},
        {"Return after a lone CR", u"a\rb", 3, b(u"a", u"b"), b(u"a", b(u"", u"b")), 3, u"a\r\rb", 4},
        {"a key between equal letters", u"aa", 2, u"aa", u"aXa", 2, u"aXa", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto edit = HeldText::edited(c.text, c.shownLength, c.before, c.after, c.cursor);
        ASSERT_TRUE(edit.has_value());
        EXPECT_EQ(printable(edit->text), printable(c.edited));
        EXPECT_EQ(edit->shownLength, c.editedLength);
        EXPECT_TRUE(HeldText::shows(edit->text, edit->shownLength, c.after)) << "the editor shows what it holds";
    }
}

// A paste goes in as the clipboard gave it, every line ending and space kept, where the editor's
// breaks show it; the rest of the text stays as it was. A paste the editor does not show so is
// taken as typed.
TEST(HeldText, APasteGoesInAsTheClipboardGaveIt) {
    const auto b = [](std::u16string_view left, std::u16string_view right) {
        return std::u16string(left) + kBreak + std::u16string(right);
    };
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string before;
        std::u16string after;
        std::size_t cursor;
        std::u16string pasted;
        std::u16string edited;
    };
    const Case cases[] = {
        {"CRLF lines", u"", u"", b(u"one", u"two"), 7, u"one\r\ntwo", u"one\r\ntwo"},
        {"a lone CR", u"", u"", b(u"one", u"two"), 7, u"one\rtwo", u"one\rtwo"},
        {"a paragraph separator", u"", u"", b(u"one", u"two"), 7, u"one\u2029two", u"one\u2029two"},
        {"a line separator", u"", u"", u"one\u2028two", 7, u"one\u2028two", u"one\u2028two"},
        {"a no-break space and tabs", u"", u"", u"a\u00A0\tb", 4, u"a\u00A0\tb", u"a\u00A0\tb"},
        {"a final CRLF", u"", u"", b(u"end", u""), 4, u"end\r\n", u"end\r\n"},
        {"into the middle of LF text", u"ab\ncd", b(u"ab", u"cd"), b(u"a1", b(u"2", u"b")) + kBreak + u"cd", 5,
         u"1\r\n2\r\n", u"a1\r\n2\r\nb\ncd"},
        {"over a selection", u"a\u00A0bc\r\nd", b(u"a\u00A0bc", u"d"), b(u"aX\u2028Yc", u"d"), 4, u"X\u2028Y",
         u"aX\u2028Yc\r\nd"},
        {"a break after a lone CR", u"a\r", b(u"a", u""), b(u"a", b(u"", u"")), 3, u"\r\n", u"a\r\r\n"},
        {"what the editor does not show so", u"ab", u"ab", u"axyb", 3, u"x\u00A0y", u"axyb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto edit = HeldText::edited(c.text, c.text.size(), c.before, c.after, c.cursor, c.pasted);
        ASSERT_TRUE(edit.has_value());
        EXPECT_EQ(printable(edit->text), printable(c.edited));
        const auto typed = HeldText::edited(c.text, c.text.size(), c.before, c.after, c.cursor);
        ASSERT_TRUE(typed.has_value());
        if (c.edited.find_first_of(u"\r\u2028\u2029") != std::u16string::npos) {
            EXPECT_NE(printable(typed->text), printable(c.edited)) << "typed, the same keys make line feeds";
        }
    }
}

TEST(HeldText, APasteOverTheWholeTextIsThePaste) {
    EXPECT_EQ(HeldText::replacedWhole(std::u16string(u"one") + kBreak + u"two", u"one\r\ntwo"), u"one\r\ntwo");
    EXPECT_EQ(HeldText::replacedWhole(std::u16string(u"one") + kBreak + u"two", std::nullopt), u"one\ntwo");
    EXPECT_EQ(HeldText::replacedWhole(u"other", u"one\r\ntwo"), u"other") << "the editor shows no such paste";
}

// A paste too long for the editor goes into the held text without it, over the editor's characters
// `from` to `to`: each CRLF the editor shows as one break counts as one of its characters, and
// the rest of the text beyond what the editor shows stays as it was.
TEST(HeldText, APasteMadeWithoutTheEditorGoesWhereItsSelectionWas) {
    const auto b = [](std::u16string_view left, std::u16string_view right) {
        return std::u16string(left) + kBreak + std::u16string(right);
    };
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t shownLength;
        std::u16string shown;
        std::size_t from;
        std::size_t to;
        std::u16string edited;
        std::size_t editedShownLength;
    };
    const Case cases[] = {
        {"into an empty field", u"", 0, u"", 0, 0, u"P\r\nQ", 4},
        {"at the start", u"ab", 2, u"ab", 0, 0, u"P\r\nQab", 6},
        {"after a CRLF", u"a\r\nb", 4, b(u"a", u"b"), 2, 2, u"a\r\nP\r\nQb", 8},
        {"over a CRLF", u"a\r\nb", 4, b(u"a", u"b"), 1, 2, u"aP\r\nQb", 6},
        {"at the end of the shown part, the rest kept", u"abcdef", 3, u"abc", 3, 3, u"abcP\r\nQdef", 7},
        {"a selection past the shown part is cut to it", u"abcdef", 3, u"abc", 1, 9, u"aP\r\nQdef", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto edit = HeldText::pastedOver(c.text, c.shownLength, c.shown, c.from, c.to, u"P\r\nQ");
        ASSERT_TRUE(edit.has_value());
        EXPECT_EQ(printable(edit->text), printable(c.edited));
        EXPECT_EQ(edit->shownLength, c.editedShownLength);
    }
    EXPECT_FALSE(HeldText::pastedOver(u"a\u00A0b", 3, u"a b", 0, 0, u"x").has_value()) << "not what the editor shows";
}

// An editor that did not show the held text (its plain text, say, with spaces for U+00A0) gives
// no edit to apply, rather than one at the wrong place.
TEST(HeldText, AnEditorThatDidNotShowTheTextGivesNoEdit) {
    EXPECT_FALSE(HeldText::edited(u"a\u00A0b", 3, u"a b", u"a b!", 4).has_value());
    EXPECT_FALSE(HeldText::edited(u"one\r\ntwo", 8, u"one\ntwo", u"one\ntwo!", 8).has_value());
    EXPECT_FALSE(HeldText::edited(u"abc", 4, u"abc", u"abcd", 4).has_value()) << "more shown than held";
    EXPECT_TRUE(HeldText::edited(u"a\u00A0b", 3, u"a\u00A0b", u"a\u00A0b!", 4).has_value());
}

// A text of a hundred thousand characters in CRLF lines, of which the editor shows the first part:
// a key at the end of that part and one at its start go in exactly there.
TEST(HeldText, AKeyInALongTextChangesOnlyWhereItWent) {
    std::u16string text;
    while (text.size() < 100'000) text += u"line\u00A0of text\r\n";
    const std::size_t length = HeldText::headLength(text, 20'000);
    ASSERT_LT(length, text.size());
    std::u16string shown;
    for (std::size_t at = 0; at < length; ++at) {
        if (text[at] == u'\r') continue;
        shown += text[at] == u'\n' ? kBreak : text[at];
    }
    ASSERT_TRUE(HeldText::shows(text, length, shown));
    const auto atEnd = HeldText::edited(text, length, shown, shown + u"!", shown.size() + 1);
    ASSERT_TRUE(atEnd.has_value());
    EXPECT_TRUE(atEnd->text == text.substr(0, length) + u"!" + text.substr(length));
    EXPECT_EQ(atEnd->shownLength, length + 1);
    const auto atStart = HeldText::edited(text, length, shown, u"!" + shown, 1);
    ASSERT_TRUE(atStart.has_value());
    EXPECT_TRUE(atStart->text == u"!" + text);
}

}  // namespace held_text_test
}  // namespace nimbril
