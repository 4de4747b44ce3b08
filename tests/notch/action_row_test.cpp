// The row choice of the action bar over button widths measured as the bar's buttons draw:
// the label font's advance plus 10 points each side for a word, the 11-point glyph plus 7
// points each side for a glyph.
#include "app/notch/action_bar_choice.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include "app/design/fonts.h"

namespace nimbril {
namespace action_row_test {

struct Button {
    const char* label;
    bool hasIcon;
};

std::vector<ActionButtonWidths> measured(const std::vector<Button>& buttons) {
    const QFontMetricsF metrics(Fonts::font(Typography::label));
    std::vector<ActionButtonWidths> widths;
    for (const Button& b : buttons) {
        ActionButtonWidths w;
        w.word = std::ceil(metrics.horizontalAdvance(QString::fromUtf8(b.label))) + 20;
        if (b.hasIcon) w.glyph = 11 + 14;
        widths.push_back(w);
    }
    return widths;
}

TEST(ActionRowTest, TheFirstRowThatFitsWins) {
    const std::vector<ActionButtonWidths> five =
        measured({{"Approve", true}, {"Deny", true}, {"Open log", true}, {"Retry", false}, {"Archive", true}});
    const double fourWords = actionRowWidth(five, {4, std::nullopt});
    const double glyphs = actionRowWidth(five, {4, 2});
    ASSERT_LT(glyphs, fourWords);
    EXPECT_DOUBLE_EQ(glyphs, five[0].word + five[1].word + 25 + five[3].word + 18)
        << "the icon-less fourth keeps its word";

    struct Case {
        const char* name;
        double available;
        ActionRow row;
    };
    const Case cases[] = {
        {"room for four words", fourWords, {4, std::nullopt}},
        {"plenty of room: still four, the fifth never shows", fourWords + 400, {4, std::nullopt}},
        {"1 pt less: the third and fourth become glyphs", fourWords - 1, {4, 2}},
        {"exactly the glyph row", glyphs, {4, 2}},
        {"less again: the first two", glyphs - 1, {2, std::nullopt}},
        {"nothing fits: the first two all the same", 10, {2, std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseActionRow(five, c.available, false), c.row) << c.name;
}

TEST(ActionRowTest, TwoButtonsAlwaysShowAndWrappingHostsShowFourWords) {
    const auto two = measured({{"Approve", true}, {"Deny", true}});
    EXPECT_EQ(chooseActionRow(two, 5, false), (ActionRow{2, std::nullopt}));
    const auto six =
        measured({{"One", true}, {"Two", true}, {"Three", true}, {"Four", true}, {"Five", true}, {"Six", true}});
    EXPECT_EQ(chooseActionRow(six, 60, true), (ActionRow{4, std::nullopt, true}));
    const auto three = measured({{"One", true}, {"Two", true}, {"Three", true}});
    EXPECT_EQ(chooseActionRow(three, actionRowWidth(three, {3, std::nullopt}), false), (ActionRow{3, std::nullopt}));
    EXPECT_EQ(chooseActionRow(three, actionRowWidth(three, {3, std::nullopt}) - 1, false), (ActionRow{3, 2}));
}

}  // namespace action_row_test
}  // namespace nimbril
