#include <gtest/gtest.h>

#include <limits>

#include "app/render/layouts/checklist/checklist_reorder.h"
#include "tests/render/layouts/checklist/checklist_fixtures.h"

namespace nimbril::testing {
namespace checklist_reorder_test {

using namespace ChecklistReorder;

TEST(ChecklistReorderTest, TargetRoundsTheTravelToWholeRowsWithinTheList) {
    struct Case {
        std::int64_t from;
        double offset;
        double height;
        std::int64_t count;
        std::int64_t expected;
    };
    const Case cases[] = {
        {1, 14, 30, 5, 1},
        {1, 15, 30, 5, 2},
        {1, -15, 30, 5, 0},
        {1, 44, 30, 5, 2},
        {1, 45, 30, 5, 3},
        {1, 59, 40, 5, 2},
        {1, 60, 40, 5, 3},
        {0, -100, 30, 5, 0},
        {4, 100, 30, 5, 4},
        {2, 900, 30, 5, 4},
        {2, -900, 30, 5, 0},
        {2, std::numeric_limits<double>::infinity(), 30, 5, 2},
        {2, std::numeric_limits<double>::quiet_NaN(), 30, 5, 2},
        {2, 1e300, 30, 5, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(target({"x", c.from, c.offset}, c.count, c.height), c.expected)
            << "from " << c.from << " by " << c.offset << " with " << c.height << "-pt rows";
}

TEST(ChecklistReorderTest, RowsPassedByTheDraggedRowStandOneRowAside) {
    const std::vector<ChecklistItem> items = {openItem("a"), openItem("b"), openItem("c"), openItem("d"),
                                              openItem("e")};
    const ChecklistDragging down{"b", 1, 60};
    const double expectedDown[] = {0, 60, -30, -30, 0};
    const ChecklistDragging up{"d", 3, -61};
    const double expectedUp[] = {0, 30, 30, -61, 0};
    for (std::int64_t i = 0; i < 5; ++i) {
        EXPECT_EQ(offset(down, items[i], i, items, 30), expectedDown[i]) << "down, row " << i;
        EXPECT_EQ(offset(up, items[i], i, items, 30), expectedUp[i]) << "up, row " << i;
        EXPECT_EQ(offset(std::nullopt, items[i], i, items, 30), 0) << "no drag, row " << i;
    }
}

TEST(ChecklistReorderTest, RowHeightFollowsAnySubtitle) {
    EXPECT_EQ(rowHeight({openItem("a"), openItem("b")}), 30);
    EXPECT_EQ(rowHeight({openItem("a"), openItem("b", "soon")}), 40);
    EXPECT_EQ(rowHeight({}), 30);
}

TEST(ChecklistReorderTest, ADropMovesTheRowOrSendsNothing) {
    const std::vector<ChecklistItem> items = {openItem("a"), openItem("b"), openItem("c")};
    struct Case {
        const char* name;
        ChecklistDragging drag;
        std::optional<ChecklistMove> expected;
    };
    const Case cases[] = {
        {"15 pt down moves one slot", {"a", 0, 15}, ChecklistMove{{"b", "a", "c"}, "a", 1}},
        {"14 pt down stays", {"a", 0, 14}, std::nullopt},
        {"the first row dragged up stays", {"a", 0, -80}, std::nullopt},
        {"the last row dragged down stays", {"c", 2, 80}, std::nullopt},
        {"far past the top lands first", {"c", 2, -900}, ChecklistMove{{"c", "a", "b"}, "c", 0}},
        {"far past the end lands last", {"a", 0, 900}, ChecklistMove{{"b", "c", "a"}, "a", 2}},
        {"a start outside the drawn list is ignored", {"z", 5, -30}, std::nullopt},
        {"a negative start is ignored", {"z", -1, 30}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(dropped(c.drag, items, 30), c.expected) << c.name;
}

TEST(ChecklistReorderTest, TheDragKeepsItsRowAndStartWhileItMoves) {
    const ChecklistItem b = openItem("b");
    const ChecklistDragging first = moved(std::nullopt, b, 1, 3);
    EXPECT_EQ(first, (ChecklistDragging{"b", 1, 3}));
    EXPECT_EQ(moved(first, openItem("c"), 2, 40), (ChecklistDragging{"b", 1, 40}));
}

}  // namespace checklist_reorder_test
}  // namespace nimbril::testing
