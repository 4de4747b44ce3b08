#include <gtest/gtest.h>

#include "app/render/layouts/checklist/checklist_presses.h"
#include "app/render/layouts/checklist/checklist_texts.h"
#include "tests/render/layouts/checklist/checklist_fixtures.h"

namespace nimbril::testing {
namespace checklist_texts_test {

using namespace ChecklistTexts;

TEST(ChecklistTextsTest, ShortTitleCutsAfterTwentyTwoCharacters) {
    struct Case {
        std::string title;
        std::string expected;
    };
    const Case cases[] = {
        {"Twenty-two characters.", "Twenty-two characters."},
        {"Twenty-three characters", "Twenty-three characte\u2026"},
        {"Buy some milk and some bread", "Buy some milk and som\u2026"},
        {"Buy some milk and     more", "Buy some milk and\u2026"},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
         "\u00e9\u00e9\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
         "\u00e9\u00e9\u00e9\u00e9"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shortTitle(c.title), c.expected) << c.title;
}

TEST(ChecklistTextsTest, GlanceShowsTheNextTitleTheCountOrTheCheckmark) {
    const ChecklistContent open = checklistOf({doneItem("a"), openItem("b")});
    const ChecklistContent allDone = checklistOf({doneItem("a")});
    const ChecklistContent empty = checklistOf({});
    struct Case {
        const char* name;
        const ChecklistContent& content;
        std::optional<ChipStyle> style;
        GlanceKind expected;
    };
    const Case cases[] = {
        {"label and value counts", open, ChipStyle::LabelAndValue, GlanceKind::OpenCount},
        {"value has the circle", open, ChipStyle::Value, GlanceKind::NextTitleWithCircle},
        {"icon and value", open, ChipStyle::IconAndValue, GlanceKind::NextTitle},
        {"icon", open, ChipStyle::Icon, GlanceKind::NextTitle},
        {"no style", open, std::nullopt, GlanceKind::NextTitle},
        {"all done, label and value", allDone, ChipStyle::LabelAndValue, GlanceKind::AllDone},
        {"all done, no style", allDone, std::nullopt, GlanceKind::AllDone},
        {"empty, value", empty, ChipStyle::Value, GlanceKind::OpenCount},
        {"empty, no style", empty, std::nullopt, GlanceKind::OpenCount},
    };
    for (const Case& c : cases) EXPECT_EQ(glanceKind(c.content, c.style), c.expected) << c.name;
    EXPECT_EQ(openCount(empty), "0");
    EXPECT_EQ(openCount(open), "1");
}

TEST(ChecklistTextsTest, CountsAndRestLines) {
    const ChecklistContent empty = checklistOf({});
    const ChecklistContent allDone = checklistOf({doneItem("a"), doneItem("b")});
    const ChecklistContent open = checklistOf({doneItem("a"), openItem("b")});
    EXPECT_FALSE(tileSaysDone(empty)) << "an empty list shows 0 left";
    EXPECT_TRUE(tileSaysDone(allDone));
    EXPECT_FALSE(tileSaysDone(open));
    EXPECT_EQ(restLine(empty), "Nothing on it yet");
    EXPECT_EQ(restLine(allDone), "All done");
    EXPECT_EQ(footerCount(0, 3), "3 to do");
    EXPECT_EQ(footerCount(1, 3), "1 of 3 done");
    EXPECT_EQ(footerCount(12, 40), "12 of 40 done");
}

TEST(ChecklistTextsTest, SpokenLabelsSayWhatAPressDoes) {
    EXPECT_EQ(spokenLine(openItem("a")), "Tick off Item a");
    EXPECT_EQ(spokenLine(doneItem("a")), "Untick Item a");
    EXPECT_EQ(spokenRemove(openItem("a")), "Remove Item a");
}

TEST(ChecklistPressesTest, EachPressCarriesItsContractIdLabelItemAndText) {
    struct Case {
        ChecklistPress press;
        std::string key;
        std::string label;
        std::optional<std::string> text;
        bool dismisses;
    };
    const Case cases[] = {
        {ChecklistPresses::toggle(openItem("a")), "check@a", "Tick Off", std::nullopt, false},
        {ChecklistPresses::toggle(doneItem("a")), "uncheck@a", "Untick", std::nullopt, false},
        {ChecklistPresses::rename(openItem("a"), "Milk"), "rename@a", "Rename", "Milk", false},
        {ChecklistPresses::remove(openItem("a")), "remove@a", "Remove", std::nullopt, true},
        {ChecklistPresses::move("a", 12), "move@a", "Move", "12", false},
        {ChecklistPresses::add("Eggs"), "add", "Add", "Eggs", false},
        {ChecklistPresses::clearDone(), "clear", "Clear Done", std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.press.action.key(), c.key);
        EXPECT_EQ(c.press.action.label, c.label) << c.key;
        EXPECT_EQ(c.press.text, c.text) << c.key;
        EXPECT_EQ(c.press.action.dismisses.value_or(false), c.dismisses) << c.key;
        EXPECT_EQ(c.press.action.role, VeskAction::Role::Default) << c.key;
        EXPECT_FALSE(c.press.action.input || c.press.action.icon || c.press.action.quick || c.press.action.confirm)
            << c.key;
    }
}

}  // namespace checklist_texts_test
}  // namespace nimbril::testing
