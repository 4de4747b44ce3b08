#include "app/render/components/facts_grid_layout.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace facts_grid_layout_test {

using FactsGridLayout::Row;

TEST(FactsGridLayoutTest, RowsCutTheFactsIntoSlicesAndShortRowsGetAFiller) {
    struct Case {
        std::size_t facts;
        int columns;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {0, 2, {}},
        {4, 2, {{0, 2, 2}, {2, 2, 2}}},
        {3, 2, {{0, 2, 2}, {2, 1, 2}}},
        {4, 3, {{0, 3, 3}, {3, 1, 2}}},
        {1, 4, {{0, 1, 2}}},
        {2, 1, {{0, 1, 1}, {1, 1, 1}}},
        // Fewer than one column is taken as one.
        {2, 0, {{0, 1, 1}, {1, 1, 1}}},
        {1, -3, {{0, 1, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FactsGridLayout::rows(c.facts, c.columns), c.rows) << c.facts << "/" << c.columns;
}

TEST(FactsGridLayoutTest, SlotsShareTheRowWidthLessTheGaps) {
    struct Case {
        std::size_t slots;
        double rowWidth;
        double slot;
    };
    const Case cases[] = {
        {2, 300, 144},                             // 12 points between the two
        {3, 300, 92},  {1, 300, 300}, {2, 10, 0},  // narrower than the gaps
        {0, 300, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FactsGridLayout::slotWidth(c.slots, c.rowWidth), c.slot) << c.slots << " in " << c.rowWidth;
    }
}

}  // namespace facts_grid_layout_test
}  // namespace nimbril
