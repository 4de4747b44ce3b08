#include "app/notch/quick_add/quick_add_page.h"
#include "keyboard_rig.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace quick_add_page_test {

using testing::KeyboardRig;

TEST(QuickAddPage, SelectionNextAndFooter) {
    KeyboardRig rig;
    ChecklistContent checklist;
    checklist.addable = true;
    NoteContent note;
    note.editable = true;
    rig.post("one", checklist);
    rig.post("two", note);
    rig.post("three", checklist);
    const std::vector<VeskPtr> three = {rig.card("one"), rig.card("two"), rig.card("three")};
    struct Case {
        const char* name;
        std::vector<VeskPtr> targets;
        const char* targetID;
        const char* selected;
        const char* nextHint;
        const char* symbol;
        const char* placeholder;
    };
    const Case cases[] = {
        {"one target: no picker, no next", {rig.card("one")}, "", "one", "", "plus.circle", "Add an item"},
        {"second of three names the third", three, "two", "two", "\u21E5 Card three", "square.and.pencil",
         "Add a line to the top"},
        {"the last wraps to the first", three, "three", "three", "\u21E5 Card one", "plus.circle", "Add an item"},
        {"a stale id: the first", three, "gone", "one", "\u21E5 Card two", "plus.circle", "Add an item"},
    };
    for (const Case& c : cases) {
        const QuickAddPageView page = QuickAddPage::view(c.targets, c.targetID);
        ASSERT_NE(page.selected, nullptr) << c.name;
        EXPECT_EQ(page.selected->payload.id, c.selected) << c.name;
        EXPECT_EQ(page.showsPicker, c.targets.size() >= 2) << c.name;
        EXPECT_EQ(page.next != nullptr, c.targets.size() >= 2) << c.name;
        EXPECT_EQ(page.nextHint, c.nextHint) << c.name;
        EXPECT_EQ(page.addsTo, "Adds to Card " + std::string(c.selected)) << c.name;
        EXPECT_EQ(page.symbol, c.symbol) << c.name;
        EXPECT_EQ(page.placeholder, c.placeholder) << c.name;
    }
}

TEST(QuickAddPage, NoTargetIsTheEmptyState) {
    const QuickAddPageView page = QuickAddPage::view({}, "any");
    EXPECT_EQ(page.selected, nullptr);
    EXPECT_EQ(page.next, nullptr);
    EXPECT_FALSE(page.showsPicker);
    EXPECT_EQ(page.addsTo, "");
}

}  // namespace quick_add_page_test
}  // namespace nimbril
