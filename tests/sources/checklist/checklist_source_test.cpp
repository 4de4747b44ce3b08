#include <gtest/gtest.h>

#include <unicode/simpletz.h>

#include "app/sources/builtins/checklist/checklist_clearing.h"
#include "tests/sources/checklist/checklist_source_fixture.h"

namespace nimbril::testing {
namespace checklist_source_test {

constexpr const char* kBerlin = kChecklistZone;

TEST(ChecklistClearingRule, MorningCutoffIsTheLatestFourOClock) {
    const PinnedLocale pinned{"en_US", kBerlin};
    const Calendar calendar = Calendar::current();
    using ChecklistClearing::Rule;
    EXPECT_EQ(ChecklistClearing::cutoff(Rule::morning, berlin(3, 4, 3, 30), calendar), berlin(3, 3, 4, 0));
    EXPECT_EQ(ChecklistClearing::cutoff(Rule::morning, berlin(3, 4, 4, 0, 0), calendar), berlin(3, 4, 4, 0));
    EXPECT_EQ(ChecklistClearing::cutoff(Rule::hour, berlin(3, 4, 11, 0), calendar), berlin(3, 4, 10, 0));
    EXPECT_EQ(ChecklistClearing::cutoff(Rule::never, berlin(3, 4, 11, 0), calendar), std::nullopt);
    EXPECT_EQ(ChecklistClearing::due(Rule::morning, berlin(3, 4, 3, 59), calendar), berlin(3, 4, 4, 0));
    EXPECT_EQ(ChecklistClearing::due(Rule::morning, berlin(3, 4, 4, 0), calendar), berlin(3, 5, 4, 0));
    EXPECT_EQ(ChecklistClearing::due(Rule::hour, berlin(3, 4, 10, 0), calendar), berlin(3, 4, 11, 0));
    EXPECT_EQ(ChecklistClearing::due(Rule::never, berlin(3, 4, 10, 0), calendar), std::nullopt);
}

TEST(ChecklistClearingRule, ADaylightSavingGapOverFourTakesTheNextExistingTimeAndNeverLoops) {
    // A zone one hour east of UTC whose clocks jump from 04:00 to 05:00 on the last Sunday of
    // March (29 March 2026).
    UErrorCode status = U_ZERO_ERROR;
    auto* zone = new icu::SimpleTimeZone(3'600'000, "Gap/Four", UCAL_MARCH, -1, UCAL_SUNDAY, 4 * 3'600'000,
                                         UCAL_OCTOBER, -1, UCAL_SUNDAY, 3 * 3'600'000, status);
    ASSERT_TRUE(U_SUCCESS(status));
    const PinnedLocale pinned{"en_US", kBerlin};
    icu::TimeZone::adoptDefault(zone);
    const Calendar calendar = Calendar::current();
    using ChecklistClearing::Rule;
    const double gapEnd = 1'774'753'200;     // 2026-03-29 03:00 UTC: 04:00 standard time, shown as 05:00
    const double beforeGap = gapEnd - 1800;  // 03:30 standard time
    EXPECT_EQ(ChecklistClearing::due(Rule::morning, beforeGap, calendar), gapEnd);
    EXPECT_EQ(ChecklistClearing::cutoff(Rule::morning, gapEnd + 60, calendar), gapEnd);
    // Ticked exactly at the first time after the gap: due the next morning, not again at once.
    const auto next = ChecklistClearing::due(Rule::morning, gapEnd, calendar);
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, gapEnd + 23 * 3600);
}

TEST(ChecklistClearingRule, TheOptionReadsAsMorningUnlessItNamesAnotherRule) {
    using V = std::optional<PreferenceValue>;
    using ChecklistClearing::Rule;
    EXPECT_EQ(ChecklistClearing::rule(V(std::string("hour"))), Rule::hour);
    EXPECT_EQ(ChecklistClearing::rule(V(std::string("never"))), Rule::never);
    for (const V& value : {V(std::string("morning")), V(std::string("Hour")), V(true), V(1.0), V()})
        EXPECT_EQ(ChecklistClearing::rule(value), Rule::morning);
}

TEST_F(ChecklistSourceTest, TheCardShowsTheListAndFollowsEveryChange) {
    start();
    EXPECT_TRUE(titles().empty());
    const std::string milk = add("Milk");
    add("Bread");
    press("rename", milk, "Oat milk");
    press("move", milk, "+5");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Bread", "Oat milk"}));
    press("move", milk, "first");  // not a number: ignored
    press("move", milk, "-1");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Oat milk", "Bread"}));
    press("check", milk);
    EXPECT_TRUE(card().content.as<ChecklistContent>()->items[0].isDone());
    press("remove", milk);
    press("add", std::nullopt, std::nullopt);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Bread"}));
    const auto content = *card().content.as<ChecklistContent>();
    EXPECT_EQ(content.placeholder, "Add an item");
    EXPECT_EQ(content.addable, true);
    EXPECT_EQ(card().title, "Checklist");
}

TEST_F(ChecklistSourceTest, AnHourAfterTickingTheItemLeaves) {
    setRule("hour");
    start();
    const std::string milk = add("Milk");
    add("Bread");
    press("check", milk);
    EXPECT_EQ(scheduler.nextDueTime(), berlin(3, 4, 10, 0));
    scheduler.advance(3599);
    EXPECT_EQ(titles().size(), 2u);
    // At 10:00 the cutoff equals the tick time, which keeps the item; the next pass a second
    // later clears it.
    scheduler.advance(2);
    EXPECT_EQ(titles(), std::vector<std::string>{"Bread"});
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(ChecklistSourceTest, NeverPlansNothingAndChangingTheRulePlansAtOnce) {
    setRule("never");
    start();
    press("check", add("Milk"));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    setRule("morning");
    EXPECT_EQ(scheduler.nextDueTime(), berlin(3, 5, 4, 0));
    clock.set(berlin(3, 5, 3, 30));
    setRule("hour");  // ticked at 09:00 yesterday: cleared at once
    EXPECT_TRUE(titles().empty());
}

TEST_F(ChecklistSourceTest, ClearOffersUndoForTenSecondsAndOnlyForTheLastClear) {
    start();
    add("A");
    press("clear");
    EXPECT_FALSE(hasUndo());  // nothing ticked
    press("check", add("B"));
    press("clear");
    EXPECT_TRUE(hasUndo());
    press("check", source->store().items().front().id);
    press("clear");
    press("undo");
    EXPECT_EQ(titles(), std::vector<std::string>{"A"});
    EXPECT_FALSE(hasUndo());
    press("undo");  // the earlier clear is not undoable any more
    EXPECT_EQ(titles(), std::vector<std::string>{"A"});

    press("check", source->store().items().front().id);
    press("clear");
    scheduler.advance(ChecklistSource::kUndoWindow);
    EXPECT_FALSE(hasUndo());
    press("undo");
    EXPECT_TRUE(titles().empty());
}

TEST_F(ChecklistSourceTest, StopCancelsTheSchedule) {
    setRule("hour");
    start();
    press("check", add("Milk"));
    source->stop();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

}  // namespace checklist_source_test
}  // namespace nimbril::testing
