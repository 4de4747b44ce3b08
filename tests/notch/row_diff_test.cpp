#include "app/notch/open_panel/row_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace nimbril {
namespace row_diff_test {

using Keys = std::vector<std::string>;
using Step = RowDiff::Step;
using Kind = RowDiff::Step::Kind;

// A list as the steps leave it: each row's key and whether it is an old row that was kept.
struct Slot {
    std::string key;
    bool kept = false;
};

// Plays `steps` over `before` as a list model would, checking each step acts inside the list.
std::vector<Slot> play(const Keys& before, const Keys& after, const std::vector<Step>& steps) {
    std::vector<Slot> list;
    for (const std::string& key : before) list.push_back({key, false});
    for (const Step& step : steps) {
        EXPECT_GT(step.count, 0u);
        switch (step.kind) {
            case Kind::keep:
            case Kind::replace:
                EXPECT_LE(step.at + step.count, list.size());
                EXPECT_LE(step.from + step.count, after.size());
                for (std::size_t i = 0; i < step.count; ++i) {
                    Slot& slot = list.at(step.at + i);
                    if (step.kind == Kind::keep) {
                        EXPECT_EQ(slot.key, after.at(step.from + i)) << "a kept row keeps its key";
                    }
                    slot = {after.at(step.from + i), step.kind == Kind::keep};
                }
                break;
            case Kind::remove:
                EXPECT_LE(step.at + step.count, list.size());
                list.erase(list.begin() + std::ptrdiff_t(step.at), list.begin() + std::ptrdiff_t(step.at + step.count));
                break;
            case Kind::insert:
                EXPECT_LE(step.at, list.size());
                for (std::size_t i = 0; i < step.count; ++i)
                    list.insert(list.begin() + std::ptrdiff_t(step.at + i), Slot{after.at(step.from + i), false});
                break;
        }
    }
    return list;
}

Keys keysOf(const std::vector<Slot>& list) {
    Keys keys;
    for (const Slot& slot : list) keys.push_back(slot.key);
    return keys;
}

Keys keptOf(const std::vector<Slot>& list) {
    Keys keys;
    for (const Slot& slot : list)
        if (slot.kept) keys.push_back(slot.key);
    return keys;
}

struct DiffCase {
    const char* name;
    Keys before;
    Keys after;
    Keys kept;                // the rows that stay, in order
    std::vector<Step> steps;  // empty: not checked step by step
};

void PrintTo(const DiffCase& c, std::ostream* os) { *os << c.name; }

class RowDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(RowDiffCases, BringsTheOldListToTheNewKeepingWhatStaysInOrder) {
    const DiffCase& c = GetParam();
    const std::vector<Step> steps = RowDiff::between(c.before, c.after);
    const std::vector<Slot> list = play(c.before, c.after, steps);
    EXPECT_EQ(keysOf(list), c.after);
    EXPECT_EQ(keptOf(list), c.kept);
    if (!c.steps.empty()) {
        EXPECT_EQ(steps, c.steps);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RowDiffCases,
    ::testing::Values(
        DiffCase{"BothEmpty", {}, {}, {}, {}},
        DiffCase{"Same", {"a", "b", "c"}, {"a", "b", "c"}, {"a", "b", "c"}, {{Kind::keep, 0, 3, 0}}},
        DiffCase{"FromNothing", {}, {"a", "b"}, {}, {{Kind::insert, 0, 2, 0}}},
        DiffCase{"ToNothing", {"a", "b"}, {}, {}, {{Kind::remove, 0, 2, 0}}},
        // One more letter typed: results drop out, the rest stay.
        DiffCase{"Narrowed",
                 {"h1", "a", "b", "c", "h2", "d", "e"},
                 {"h1", "b", "h2", "e"},
                 {"h1", "b", "h2", "e"},
                 {{Kind::keep, 0, 1, 0},
                  {Kind::remove, 1, 1, 0},
                  {Kind::keep, 1, 1, 1},
                  {Kind::remove, 2, 1, 0},
                  {Kind::keep, 2, 1, 2},
                  {Kind::remove, 3, 1, 0},
                  {Kind::keep, 3, 1, 3}}},
        DiffCase{"Widened",
                 {"h1", "b", "h2", "e"},
                 {"h1", "a", "b", "c", "h2", "d", "e"},
                 {"h1", "b", "h2", "e"},
                 {{Kind::keep, 0, 1, 0},
                  {Kind::insert, 1, 1, 1},
                  {Kind::keep, 2, 1, 2},
                  {Kind::insert, 3, 1, 3},
                  {Kind::keep, 4, 1, 4},
                  {Kind::insert, 5, 1, 5},
                  {Kind::keep, 6, 1, 6}}},
        // Other results under the same headings: they take the old rows' places.
        DiffCase{"Replaced",
                 {"top", "t1", "vesks", "a", "b", "c"},
                 {"top", "t2", "vesks", "x", "y", "z", "w"},
                 {"top", "vesks"},
                 {{Kind::keep, 0, 1, 0},
                  {Kind::replace, 1, 1, 1},
                  {Kind::keep, 2, 1, 2},
                  {Kind::replace, 3, 3, 3},
                  {Kind::insert, 6, 1, 6}}},
        DiffCase{"ShorterReplaced", {"a", "b", "c"}, {"x"}, {}, {{Kind::replace, 0, 1, 0}, {Kind::remove, 1, 2, 0}}},
        // Out of order: the longest run in order stays, the rest are made over in place.
        DiffCase{"Reversed", {"a", "b", "c"}, {"c", "b", "a"}, {"c"}, {}},
        DiffCase{"OneMovedToTheEnd", {"a", "b", "c", "d"}, {"b", "c", "d", "a"}, {"b", "c", "d"}, {}},
        DiffCase{"OneMovedToTheFront", {"a", "b", "c", "d"}, {"d", "a", "b", "c"}, {"a", "b", "c"}, {}},
        DiffCase{"Swapped", {"a", "b", "c", "d"}, {"a", "c", "b", "d"}, {"a", "c", "d"}, {}},
        // A key twice on a side is found again once.
        DiffCase{"TwiceBefore", {"a", "a", "b"}, {"a", "b"}, {"a", "b"}, {}},
        DiffCase{"TwiceAfter", {"a", "b"}, {"a", "a", "b"}, {"a", "b"}, {}},
        DiffCase{"TwiceOnBoth", {"a", "x", "a"}, {"a", "y", "a"}, {"a"}, {}}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

// The longest run of old rows in new order, by trying every subset of a small list.
std::size_t mostInOrder(const Keys& before, const Keys& after) {
    std::size_t best = 0;
    for (unsigned mask = 0; mask < (1u << before.size()); ++mask) {
        Keys picked;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (mask & (1u << i)) picked.push_back(before[i]);
        std::size_t from = 0;
        bool inOrder = true;
        for (const std::string& key : picked) {
            const auto found = std::find(after.begin() + std::ptrdiff_t(from), after.end(), key);
            if (found == after.end()) {
                inOrder = false;
                break;
            }
            from = std::size_t(found - after.begin()) + 1;
        }
        if (inOrder) best = std::max(best, picked.size());
    }
    return best;
}

// Over many small lists of distinct keys: the steps always give the new list, and as many rows
// stay as can stay in order.
TEST(RowDiff, AnyTwoListsKeepTheMostRowsThatCanStay) {
    std::mt19937 random(115);
    for (int round = 0; round < 2000; ++round) {
        Keys pool = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
        std::shuffle(pool.begin(), pool.end(), random);
        const Keys before(pool.begin(), pool.begin() + std::ptrdiff_t(random() % 9));
        std::shuffle(pool.begin(), pool.end(), random);
        const Keys after(pool.begin(), pool.begin() + std::ptrdiff_t(random() % 9));
        const std::vector<Step> steps = RowDiff::between(before, after);
        const std::vector<Slot> list = play(before, after, steps);
        ASSERT_EQ(keysOf(list), after) << "round " << round;
        ASSERT_EQ(keptOf(list).size(), mostInOrder(before, after)) << "round " << round;
        for (std::size_t i = 1; i < steps.size(); ++i)
            if (steps[i].kind == steps[i - 1].kind && steps[i].kind != Kind::remove && steps[i].kind != Kind::insert) {
                EXPECT_NE(steps[i - 1].at + steps[i - 1].count, steps[i].at) << "adjacent steps of a kind are one";
            }
    }
}

// Thousands of rows reversed: one stays, and the work stays small (no step per pair of rows).
TEST(RowDiff, ALongReversedListTakesOneStepPerRun) {
    Keys before, after;
    for (int i = 0; i < 20000; ++i) before.push_back(std::to_string(i));
    after.assign(before.rbegin(), before.rend());
    const std::vector<Step> steps = RowDiff::between(before, after);
    const std::vector<Slot> list = play(before, after, steps);
    EXPECT_EQ(keysOf(list), after);
    EXPECT_EQ(keptOf(list).size(), 1u);
    EXPECT_LE(steps.size(), 3u);
}

}  // namespace row_diff_test
}  // namespace nimbril
