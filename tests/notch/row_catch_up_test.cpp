#include "app/notch/open_panel/row_catch_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace nimbril {
namespace row_catch_up_test {

using Keys = std::vector<std::string>;

Keys keys(const std::string& prefix, int count, int from = 0) {
    Keys made;
    for (int i = from; i < from + count; ++i) made.push_back(prefix + std::to_string(i));
    return made;
}

Keys joined(Keys first, const Keys& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The list after one step, checked against what every step must keep: the rows it held and
// still wants stay, in the wanted order; the rows it no longer wants are gone; at most `newRows`
// rows come in; the first wanted row is there.
Keys step(const Keys& held, const Keys& wanted, std::size_t newRows) {
    const std::vector<std::size_t> chosen = RowCatchUp::nextStep(held, wanted, newRows);
    EXPECT_TRUE(std::is_sorted(chosen.begin(), chosen.end()));
    EXPECT_TRUE(std::adjacent_find(chosen.begin(), chosen.end()) == chosen.end());
    Keys after;
    for (std::size_t i : chosen) after.push_back(wanted.at(i));
    const std::set<std::string> holds(held.begin(), held.end());
    const std::set<std::string> wants(wanted.begin(), wanted.end());
    const std::set<std::string> has(after.begin(), after.end());
    std::size_t came = 0;
    for (const std::string& key : after) came += holds.contains(key) ? 0 : 1;
    EXPECT_LE(came, newRows);
    for (const std::string& key : held)
        EXPECT_EQ(has.contains(key), wants.contains(key)) << key << ": kept exactly while wanted";
    if (!wanted.empty() && newRows > 0) {
        EXPECT_FALSE(after.empty());
        if (!after.empty()) {
            EXPECT_EQ(after.front(), wanted.front());
        }
    }
    return after;
}

// Steps from `held` until the list is what is wanted, or gives up after as many steps as there
// are rows and one more; the lists after each step.
std::vector<Keys> catchUp(Keys held, const Keys& wanted, std::size_t newRows) {
    std::vector<Keys> steps;
    for (std::size_t n = 0; n <= wanted.size() + 1; ++n) {
        held = step(held, wanted, newRows);
        steps.push_back(held);
        if (held == wanted) break;
    }
    return steps;
}

struct Case {
    const char* name;
    Keys held;
    Keys wanted;
    std::size_t newRows;
    // How many steps bring the list to what is wanted.
    std::size_t steps;
    // What the first step leaves.
    Keys first;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class RowCatchUpTest : public ::testing::TestWithParam<Case> {};

TEST_P(RowCatchUpTest, ComesToTheWantedRowsKeepingWhatItHolds) {
    const Case& c = GetParam();
    const std::vector<Keys> steps = catchUp(c.held, c.wanted, c.newRows);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), c.wanted);
    EXPECT_EQ(steps.size(), c.steps);
    EXPECT_EQ(steps.front(), c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowCatchUpTest,
    ::testing::Values(
        Case{"both_empty", {}, {}, 3, 1, {}},
        Case{"emptied", {"a", "b", "c"}, {}, 3, 1, {}},
        Case{"first_rows", {}, {"a", "b"}, 3, 1, {"a", "b"}},
        Case{"first_rows_beyond_a_step", {}, keys("n", 7), 3, 3, {"n0", "n1", "n2"}},
        Case{"few_inserts_at_once", {"a", "c"}, {"a", "b", "c", "d"}, 3, 1, {"a", "b", "c", "d"}},
        // The held rows stand at once, the new ones come from the top down.
        Case{"inserts_between_held_rows", {"a", "b"}, {"x", "a", "y", "z", "b", "w"}, 2, 2, {"x", "a", "y", "b"}},
        Case{"removals_at_once", {"a", "b", "c", "d"}, {"b", "d"}, 1, 1, {"b", "d"}},
        Case{"moves_at_once", {"a", "b", "c", "d"}, {"d", "b", "a", "c"}, 1, 1, {"d", "b", "a", "c"}},
        Case{"moves_removals_and_inserts", {"a", "b", "c", "d"}, {"n0", "d", "n1", "b", "n2", "n3"}, 2, 2,
             {"n0", "d", "n1", "b"}},
        Case{"unchanged", {"a", "b"}, {"a", "b"}, 1, 1, {"a", "b"}},
        // Five hundred cards replaced by five hundred others, fifty a step: none of the old rows
        // waits for the new ones to go.
        Case{"flood_replaces_the_list", keys("a", 500), keys("b", 500), 50, 10, keys("b", 50)},
        Case{"flood_keeps_a_row", keys("a", 500), joined(joined(keys("b", 100), {"a7"}), keys("b", 399, 100)), 50, 10,
             joined(keys("b", 50), {"a7"})}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A flood replaced by another while the list takes in the first: the rows of the first that the
// second drops go at once, the rows both share stay as they are, and the list ends as the second.
TEST(RowCatchUpFloodsTest, AFloodReplacedMidwayEndsAsTheSecond) {
    const Keys first = keys("f", 300);
    const Keys second = joined(keys("s", 200), keys("f", 100, 200));
    Keys held = keys("old", 50);
    held = step(held, first, 40);
    held = step(held, first, 40);
    ASSERT_EQ(held, keys("f", 80));
    // The second flood drops every row held so far: none of them stays beside the new rows.
    held = step(held, second, 40);
    EXPECT_EQ(held, keys("s", 40));
    const std::vector<Keys> steps = catchUp(held, second, 40);
    EXPECT_EQ(steps.back(), second);
    EXPECT_EQ(steps.size(), 7u) << "260 rows still to come, forty a step";

    // Midway through the second, a third keeps some rows the list already holds.
    held = keys("s", 120);
    Keys third = joined(keys("t", 90), keys("s", 60, 30));
    held = step(held, third, 40);
    EXPECT_EQ(held, joined(keys("t", 40), keys("s", 60, 30)));
    EXPECT_EQ(catchUp(held, third, 40).back(), third);
}

}  // namespace row_catch_up_test
}  // namespace nimbril
