#include "app/render/components/card_forms.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/render/components/row_title.h"

namespace nimbril {
namespace card_forms_test {

TEST(CardFormsTest, EachLayoutHasItsOwnViewInEachForm) {
    struct Case {
        Layout layout;
        std::string_view card;
        std::string_view expanded;
        std::string_view glance;
    };
    const Case cases[] = {
        {Layout::Stat, "ExpandedVesk", "StatExpanded", "StatCompactTrailing"},
        {Layout::Progress, "ExpandedVesk", "ProgressExpanded", "ProgressCompactTrailing"},
        {Layout::Session, "ExpandedVesk", "SessionExpanded", "SessionCompactTrailing"},
        {Layout::List, "ListCard", "ListExpanded", "ListCompactTrailing"},
        {Layout::Score, "ExpandedVesk", "ScoreExpanded", "ScoreCompactTrailing"},
        {Layout::Countdown, "ExpandedVesk", "CountdownExpanded", "CountdownCompactTrailing"},
        {Layout::Media, "ExpandedVesk", "MediaExpanded", "MediaCompactTrailing"},
        {Layout::Meter, "ExpandedVesk", "MeterExpanded", "MeterCompactTrailing"},
        {Layout::Checklist, "ChecklistCard", "ChecklistExpanded", "ChecklistCompactTrailing"},
        {Layout::Note, "NoteCard", "NoteExpanded", "NoteCompactTrailing"},
        {Layout::Month, "MonthCard", "MonthExpanded", "MonthCompactTrailing"},
        {Layout::Files, "FilesCard", "FilesExpanded", "FilesCompactTrailing"},
        {Layout::Clips, "ClipsCard", "ClipsExpanded", "ClipsCompactTrailing"},
    };
    std::set<std::string_view> expandedViews;
    for (const Case& c : cases) {
        EXPECT_EQ(cardFormView(c.layout, CardForm::Card), c.card) << rawValue(c.layout);
        EXPECT_EQ(cardFormView(c.layout, CardForm::Expanded), c.expanded) << rawValue(c.layout);
        EXPECT_EQ(cardFormView(c.layout, CardForm::Glance), c.glance) << rawValue(c.layout);
        EXPECT_EQ(cardFormUsesExpandedRow(c.layout), c.card == "ExpandedVesk") << rawValue(c.layout);
        expandedViews.insert(cardFormView(c.layout, CardForm::Expanded));
    }
    EXPECT_EQ(expandedViews.size(), kAllLayouts.size());
}

TEST(CardFormsTest, AGlanceCarriesNoStateEffect) {
    EXPECT_TRUE(cardFormAddsStateEffect(CardForm::Card));
    EXPECT_TRUE(cardFormAddsStateEffect(CardForm::Expanded));
    EXPECT_FALSE(cardFormAddsStateEffect(CardForm::Glance));
}

TEST(CardFormsTest, TheHeroNamesItselfOnlyWhenTheTitlePassesTheBand) {
    EXPECT_FALSE(heroNamesItself(80));
    EXPECT_FALSE(heroNamesItself(112));
    EXPECT_TRUE(heroNamesItself(112.5));
}

TEST(RowTitleTest, LongPathsAndHashesKeepTheirEnds) {
    struct Case {
        const char* name;
        std::string title;
        std::string shown;
    };
    const std::string hash = "0123456789abcdef0123456789abcdef01234567";
    const std::string path30 = "/home/someone/projects/app/src";
    const Case cases[] = {
        {"40-character hash", hash, hash.substr(0, 14) + "\u2026" + hash.substr(25)},
        {"30-character path whole", path30, path30},
        {"31-character path", path30 + "x", path30.substr(0, 14) + "\u2026" + (path30 + "x").substr(16)},
        {"a slash with spaces", "Build logs / nightly run of the app", "Build logs / n\u2026 run of the app"},
        {"spaces without a slash", "A long title with words and no slash", "A long title with words and no slash"},
        {"letters that are not hex", "ghijklmnopqrstuvwxyzghijklmnopqrstuvwxyz",
         "ghijklmnopqrstuvwxyzghijklmnopqrstuvwxyz"},
        {"characters as a person counts them",
         "/\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9/"
         "ccccccccccccccccccccc",
         "/\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u2026ccccccccccccccc"},
    };
    for (const Case& c : cases) EXPECT_EQ(shownRowTitle(c.title), c.shown) << c.name;
}

}  // namespace card_forms_test
}  // namespace nimbril
