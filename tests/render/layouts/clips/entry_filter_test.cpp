#include "app/render/layouts/clips/entry_filter.h"
#include "app/render/layouts/clips/focus_sequence.h"

#include <gtest/gtest.h>

#include "app/platform/manual_scheduler.h"

namespace nimbril {
namespace entry_filter_test {

TEST(EntryFilterTest, ArrowsMoveWithinTheMatchesWithoutWrapping) {
    struct Case {
        const char* name;
        std::optional<int> from;
        std::vector<int> steps;
        std::size_t matches;
        std::optional<int> to;
    };
    const Case cases[] = {
        {"down from nothing", std::nullopt, {1}, 3, 0},
        {"down five times", std::nullopt, {1, 1, 1, 1, 1}, 3, 2},
        {"up on the first", 0, {-1}, 3, 0},
        {"up from nothing", std::nullopt, {-1}, 3, 0},
        {"down on the last", 2, {1}, 3, 2},
        {"no matches", 1, {1, -1}, 0, 1},
        {"no matches, nothing selected", std::nullopt, {1}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EntryFilterState state;
        state.selection = c.from;
        for (const int step : c.steps) EntryFilter::move(state, step, c.matches);
        EXPECT_EQ(state.selection, c.to) << c.name;
    }
}

TEST(EntryFilterTest, EscapeClearsTheTextFirstAndThenLeaves) {
    EntryFilterState state{.query = "ab", .filtering = true, .fieldReady = true, .selection = 2};
    EXPECT_EQ(EntryFilter::exit(state), EntryFilter::ExitStep::clearedText);
    EXPECT_EQ(state.query, "");
    EXPECT_TRUE(state.filtering);
    EXPECT_TRUE(state.fieldReady);
    EXPECT_EQ(EntryFilter::exit(state), EntryFilter::ExitStep::endedFiltering);
    EXPECT_FALSE(state.filtering);
    EXPECT_FALSE(state.fieldReady);
    EXPECT_EQ(state.selection, 2) << "the selection is left alone";
}

TEST(EntryFilterTest, BeginSelectsTheFirstUnlessOneIsSelected) {
    EntryFilterState fresh;
    EntryFilter::begin(fresh);
    EXPECT_TRUE(fresh.filtering);
    EXPECT_EQ(fresh.selection, 0);
    EntryFilterState selected{.selection = 4};
    EntryFilter::begin(selected);
    EXPECT_EQ(selected.selection, 4);
}

TEST(EntryFilterTest, ANewQuerySelectsTheFirstMatchOrNothing) {
    EntryFilterState state{.selection = 3};
    EntryFilter::queryChanged(state, 2);
    EXPECT_EQ(state.selection, 0);
    EntryFilter::queryChanged(state, 0);
    EXPECT_EQ(state.selection, std::nullopt);
    EXPECT_EQ(EntryFilter::returnIndex(state), 0u);
    state.selection = 1;
    EXPECT_EQ(EntryFilter::returnIndex(state), 1u);
}

struct FieldRecord {
    bool focused = false;
    bool becomesFocused = false;
    int focusCalls = 0;
    int caretMoves = 0;
    int readies = 0;
    FocusSequence::Field field() {
        return {.isFocused = [this] { return focused; },
                .focus =
                    [this] {
                        ++focusCalls;
                        focused = becomesFocused;
                    },
                .moveCaretToEnd = [this] { ++caretMoves; },
                .markReady = [this] { ++readies; }};
    }
};

TEST(FocusSequenceTest, TriesSixTimesThenPlacesTheCaretAndMarksTheFieldReady) {
    ManualClock clock(0);
    ManualScheduler scheduler(clock);
    FieldRecord record;
    FocusSequence sequence(scheduler, record.field());
    sequence.start();
    scheduler.advance(0.059);
    EXPECT_EQ(record.focusCalls, 0);
    scheduler.advance(6 * 0.060 - 0.059);
    EXPECT_EQ(record.focusCalls, 6);
    EXPECT_EQ(record.readies, 0);
    scheduler.advance(0.030);
    EXPECT_EQ(record.caretMoves, 1);
    EXPECT_EQ(record.readies, 1);
    EXPECT_FALSE(sequence.isRunning());
}

TEST(FocusSequenceTest, AFieldThatTakesFocusSkipsTheRemainingTries) {
    ManualClock clock(0);
    ManualScheduler scheduler(clock);
    FieldRecord record;
    record.becomesFocused = true;
    FocusSequence sequence(scheduler, record.field());
    sequence.start();
    scheduler.advance(0.060 + 0.030);
    EXPECT_EQ(record.focusCalls, 1);
    EXPECT_EQ(record.readies, 1);
}

TEST(FocusSequenceTest, AStoppedSequenceNeverMarksTheFieldReady) {
    ManualClock clock(0);
    ManualScheduler scheduler(clock);
    FieldRecord record;
    FocusSequence sequence(scheduler, record.field());
    sequence.start();
    scheduler.advance(0.130);
    sequence.stop();
    scheduler.advance(5);
    EXPECT_EQ(record.focusCalls, 2);
    EXPECT_EQ(record.caretMoves, 0);
    EXPECT_EQ(record.readies, 0);
}

}  // namespace entry_filter_test
}  // namespace nimbril
