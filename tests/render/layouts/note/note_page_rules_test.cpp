#include <gtest/gtest.h>

#include <string>

#include "app/render/layouts/note/note_page_rules.h"

namespace nimbril {
namespace note_page_rules_test {

using namespace NotePageRules;

constexpr double kLine = 15;        // the font's line height in these cases
constexpr double kRow = kLine + 3;  // a row

std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "\nline " : "line ") + std::to_string(i);
    return text;
}

TEST(NotePageRulesTest, TheHeightFollowsTheTextBetweenTheRangesRows) {
    struct Case {
        const char* name;
        std::optional<double> written;
        std::string draft;
        LineRange range;
        double rows;  // the height in rows, plus the insets
    };
    const Case cases[] = {
        {"30 lines on the card: 6 rows", std::nullopt, lines(30), kOnCard, 6},
        {"30 lines on the detail page: 16 rows", std::nullopt, lines(30), kOnDetail, 16},
        {"an empty note: the least rows", std::nullopt, "", kOnCard, 2},
        {"a trailing break adds a row", std::nullopt, "a\nb\nc\n", kOnCard, 4},
        {"the editor's report wins", 4 * kRow + 4, "one line", kOnCard, 4},
        {"a report above the most is held", 100 * kRow, "x", kOnDetail, 16},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(height(c.written, c.draft, c.range, kLine), c.rows * kRow + 4) << c.name;
}

TEST(NotePageRulesTest, TypedEntryGoesToTheCardEntryTargetOrTheOpenCard) {
    struct Case {
        const char* name;
        bool onCard;
        const char* cardEntry;
        const char* open;
        bool takes;
    };
    const Case cases[] = {
        {"card targeted", true, "n", "", true},
        {"card, another targeted", true, "other", "n", false},
        {"detail page of this card", false, "", "n", true},
        {"detail page, card entry ignored", false, "n", "x", false},
        {"nothing targeted", true, "", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(takesTyped(c.onCard, c.cardEntry, c.open, "n"), c.takes) << c.name;
    EXPECT_FALSE(takesTyped(true, "", "", ""));
}

TEST(NotePageRulesTest, OnlyCollectedTypingIsPutOnTop) {
    EXPECT_EQ(typed(true, true, "abc"), "abc");
    EXPECT_EQ(typed(true, true, ""), std::nullopt);
    EXPECT_EQ(typed(true, false, "abc"), std::nullopt);
    EXPECT_EQ(typed(false, true, "abc"), std::nullopt);
}

TEST(NotePageRulesTest, TheCopyButtonSitsOnVisibleLinesOnly) {
    // Centred on a 15-point line at 10: 10 + 8 + 7.5 - 9.
    EXPECT_EQ(copyButtonTop(10, 15, 100), 16.5);
    EXPECT_EQ(copyButtonTop(-15, 15, 100), std::nullopt);  // scrolled above
    EXPECT_TRUE(copyButtonTop(-14, 15, 100).has_value());  // partly in sight
    EXPECT_EQ(copyButtonTop(100, 15, 100), std::nullopt);  // below the area
}

TEST(NotePageRulesTest, EdgesFadeTwelvePointsOrFortyPercentOfAShortView) {
    EXPECT_DOUBLE_EQ(edgeFade(200), 12);
    EXPECT_DOUBLE_EQ(edgeFade(20), 8);
    EXPECT_DOUBLE_EQ(edgeFade(0.5), 0);
}

}  // namespace note_page_rules_test
}  // namespace nimbril
