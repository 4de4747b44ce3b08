#include <gtest/gtest.h>

#include "app/render/layouts/note/note_texts.h"

namespace nimbril {
namespace note_texts_test {

NoteContent note(std::string text, std::optional<std::string> placeholder = std::nullopt) {
    NoteContent content;
    content.text = std::move(text);
    content.placeholder = std::move(placeholder);
    return content;
}

TEST(NoteTextsTest, TheGlanceShowsTheFirstLineShortOrADash) {
    struct Case {
        const char* name;
        std::string text;
        std::string glance;
    };
    const Case cases[] = {
        {"only blank lines", "  \n\t\n", "\u2014"},
        {"empty", "", "\u2014"},
        {"a heading mark goes", "# Word\nmore", "Word"},
        {"22 characters whole", "abcdefghijklmnopqrstuv", "abcdefghijklmnopqrstuv"},
        {"23 characters cut to 21", "abcdefghijklmnopqrstuvw", "abcdefghijklmnopqrstu\u2026"},
        {"the cut is trimmed", "abcdefghijklmnopqrst uvwxyz", "abcdefghijklmnopqrst\u2026"},
        {"characters, not bytes",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
         "\u00e9\u00e9\u00e9\u00e9"},
        {"the first non-blank line", "\n\n  second  \nthird", "second"},
    };
    for (const Case& c : cases) EXPECT_EQ(noteGlance(note(c.text)), c.glance) << c.name;
}

TEST(NoteTextsTest, AnEmptyNoteShowsItsPlaceholderElseNothingWrittenYet) {
    EXPECT_TRUE(noteIsEmpty(note(" \n \n")));
    EXPECT_FALSE(noteIsEmpty(note("x")));
    EXPECT_EQ(noteEmptyText(note("")), "Nothing written yet");
    EXPECT_EQ(noteEmptyText(note("", "Jot here")), "Jot here");
    EXPECT_EQ(noteRowDetail(note("\n", "Jot here")), "Jot here");
    EXPECT_EQ(noteHeroText(note("  \n")), "Nothing written yet");
}

TEST(NoteTextsTest, TilesAndCardsShowTheirFirstLinesAndTheHeroEveryLine) {
    const NoteContent ten = note("1\n2\n\n3\n4\n5\n6\n7\n8\n9\n10");
    EXPECT_EQ(noteFirstLines(ten, 3), "1\n2\n3");
    EXPECT_EQ(noteFirstLines(ten, 6), "1\n2\n3\n4\n5\n6");
    EXPECT_EQ(noteHeroText(ten), ten.text);
    EXPECT_EQ(noteFirstLines(note(""), 3), "Nothing written yet");
    EXPECT_EQ(noteRowDetail(note("## Plan\nsteps")), "Plan");
}

TEST(NoteTextsTest, OnlyAnExplicitTrueMakesANoteEditable) {
    NoteContent content = note("x");
    EXPECT_FALSE(noteIsEditable(content));
    content.editable = false;
    EXPECT_FALSE(noteIsEditable(content));
    content.editable = true;
    EXPECT_TRUE(noteIsEditable(content));
}

}  // namespace note_texts_test
}  // namespace nimbril
