#include "app/platform/manual_scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace nimbril {
namespace scheduler_test {

TEST(ManualScheduler, RunsTasksInDueOrderAtTheirOwnTimes) {
    ManualClock clock(1000);
    ManualScheduler scheduler(clock);
    std::vector<std::pair<int, double>> ran;
    scheduler.schedule(2, [&] { ran.emplace_back(2, clock.now()); });
    scheduler.schedule(1, [&] { ran.emplace_back(1, clock.now()); });
    scheduler.schedule(1, [&] { ran.emplace_back(11, clock.now()); });
    scheduler.advance(1.5);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0], std::make_pair(1, 1001.0));
    EXPECT_EQ(ran[1], std::make_pair(11, 1001.0));
    EXPECT_DOUBLE_EQ(clock.now(), 1001.5);
    scheduler.advance(1);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[2], std::make_pair(2, 1002.0));
}

TEST(ManualScheduler, TaskScheduledByATaskRunsWithinTheSameAdvance) {
    ManualClock clock;
    ManualScheduler scheduler(clock);
    int count = 0;
    scheduler.schedule(1, [&] {
        ++count;
        scheduler.schedule(1, [&] { ++count; });
    });
    scheduler.advance(2);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(ManualScheduler, BadDelaysAreClampedNotOverflowed) {
    struct Case {
        double delay;
        double due;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {-5, 0}, {std::nan(""), 0}, {1e300, Scheduler::kMaxDelaySeconds}, {inf, Scheduler::kMaxDelaySeconds}, {30, 30},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        ManualScheduler scheduler(clock);
        scheduler.schedule(c.delay, [] {});
        EXPECT_DOUBLE_EQ(scheduler.nextDueTime(), c.due) << "delay " << c.delay;
    }
}

TEST(ScheduledTask, ReschedulingReplacesAndDestructionCancels) {
    ManualClock clock;
    ManualScheduler scheduler(clock);
    int first = 0, second = 0;
    {
        ScheduledTask task(scheduler);
        task.schedule(1, [&] { ++first; });
        task.schedule(2, [&] { ++second; });
        EXPECT_EQ(scheduler.pendingCount(), 1u);
        scheduler.advance(3);
        EXPECT_FALSE(task.isScheduled());
        task.schedule(1, [&] { ++first; });
    }
    scheduler.advance(5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace scheduler_test
}  // namespace nimbril
