#include <gtest/gtest.h>

#include "app/render/layouts/checklist/checklist_changes.h"
#include "tests/render/layouts/checklist/checklist_fixtures.h"

namespace nimbril::testing {
namespace checklist_changes_test {

using Ids = std::vector<std::string>;

TEST(ChecklistChangesTest, AppliedLaysTheEditsOverTheProducersItems) {
    const std::vector<ChecklistItem> abc = {openItem("a"), openItem("b"), openItem("c")};
    const std::vector<ChecklistItem> abcd = {openItem("a"), openItem("b"), openItem("c"), openItem("d")};
    struct Case {
        const char* name;
        ChecklistChanges changes;
        std::vector<ChecklistItem> items;
        Ids expected;
    };
    const Case cases[] = {
        {"an empty record changes nothing", {}, abcd, {"a", "b", "c", "d"}},
        {"b, a over a, b, c", {.order = Ids{"b", "a"}}, abc, {"b", "a", "c"}},
        {"b, a over a, b, c, d", {.order = Ids{"b", "a"}}, abcd, {"b", "a", "c", "d"}},
        {"unknown ids in the order are ignored", {.order = Ids{"x", "c", "y"}}, abc, {"c", "a", "b"}},
        {"a repeated id keeps its first place", {.order = Ids{"c", "a", "c", "b"}}, abc, {"c", "a", "b"}},
        {"hides done items", {.hidesDone = true}, {openItem("a"), doneItem("b"), openItem("c")}, {"a", "c"}},
        {"all done and hidden leaves nothing", {.hidesDone = true}, {doneItem("a"), doneItem("b")}, {}},
        {"pending adds are not items", {.adds = {"new"}}, abc, {"a", "b", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(idsOf(c.changes.applied(c.items)), c.expected) << c.name;
}

TEST(ChecklistChangesTest, NewTitlesReplaceOnlyTheTitlesOfItemsStillThere) {
    ChecklistChanges changes;
    changes.titles = {{"b", "Bread"}, {"gone", "Ghost"}};
    const std::vector<ChecklistItem> items = {openItem("a"), {"b", "Buns", true, "from the bakery"}};
    const auto drawn = changes.applied(items);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], items[0]);
    EXPECT_EQ(drawn[1].title, "Bread");
    EXPECT_EQ(drawn[1].done, true);
    EXPECT_EQ(drawn[1].subtitle, "from the bakery");
}

TEST(ChecklistChangesTest, EmptyOnlyWithoutAnyEdit) {
    EXPECT_TRUE(ChecklistChanges{}.isEmpty());
    EXPECT_FALSE(ChecklistChanges{.order = Ids{}}.isEmpty()) << "an order, even an empty one, is an edit";
    EXPECT_FALSE(ChecklistChanges{.adds = {"x"}}.isEmpty());
    EXPECT_FALSE(ChecklistChanges{.hidesDone = true}.isEmpty());
}

}  // namespace checklist_changes_test
}  // namespace nimbril::testing
