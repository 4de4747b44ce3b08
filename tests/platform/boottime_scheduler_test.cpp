// The boot-time scheduler on short real waits.
#include "app/platform/scheduling/boottime_scheduler.h"

#include "tests/support/qt_event_loop.h"
#include "tests/support/result_assertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace nimbril {
namespace boottime_scheduler_test {

class BoottimeSchedulerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::ensureCoreApplication(); }

    void SetUp() override {
        auto made = BoottimeScheduler::create();
        ASSERT_TRUE(succeeded(made));
        scheduler = std::move(*made);
    }

    static double boottimeSeconds() { return BoottimeScheduler::boottimeNanoseconds() / 1e9; }

    std::unique_ptr<BoottimeScheduler> scheduler;
};

TEST_F(BoottimeSchedulerTest, TasksRunInDueOrderNeverEarlyAndTiesInSchedulingOrder) {
    struct Wait {
        const char* name;
        double delay;
        double atLeast;  // seconds of boot time that must pass first
    };
    const Wait waits[] = {
        {"slow", 0.12, 0.12},      {"quick", 0.04, 0.04}, {"middle", 0.08, 0.08},
        {"quick too", 0.04, 0.04}, {"now", 0, 0},         {"not a number", std::nan(""), 0},
        {"in the past", -3, 0},    {"huge", 1e300, 1e9},
    };
    std::vector<std::string> ran;
    std::vector<double> early;
    for (const Wait& wait : waits) {
        const double scheduledAt = boottimeSeconds();
        scheduler->schedule(wait.delay, [&, wait, scheduledAt] {
            ran.emplace_back(wait.name);
            if (boottimeSeconds() - scheduledAt < wait.atLeast) early.push_back(boottimeSeconds() - scheduledAt);
        });
    }
    EXPECT_TRUE(ran.empty()) << "nothing runs inside schedule()";
    ASSERT_TRUE(testing::runEvents(20, [&] { return ran.size() == 7; }));
    testing::runEvents(0.1);
    EXPECT_EQ(ran,
              (std::vector<std::string>{"now", "not a number", "in the past", "quick", "quick too", "middle", "slow"}));
    EXPECT_TRUE(early.empty()) << early.front();
}

TEST_F(BoottimeSchedulerTest, CancelledTasksNeverRunWhereverTheyAreCancelledFrom) {
    std::vector<std::string> ran;
    const auto record = [&ran](const char* name) { return [&ran, name] { ran.emplace_back(name); }; };

    const auto before = scheduler->schedule(0.03, record("cancelled before"));
    scheduler->cancel(before);
    scheduler->cancel(before);  // twice changes nothing
    scheduler->cancel(987654);  // nor does an id never given

    Scheduler::TaskId sameTime = Scheduler::kNoTask;
    scheduler->schedule(0.05, [&] {
        ran.emplace_back("canceller");
        scheduler->cancel(sameTime);
    });
    sameTime = scheduler->schedule(0.05, record("cancelled by a task due with it"));

    Scheduler::TaskId later = Scheduler::kNoTask;
    scheduler->schedule(0.02, [&] {
        ran.emplace_back("early canceller");
        scheduler->cancel(later);
    });
    later = scheduler->schedule(0.08, record("cancelled by an earlier task"));

    scheduler->schedule(0.04, [&] {
        ran.emplace_back("scheduler of another");
        scheduler->schedule(0, record("scheduled by a task"));
    });

    // Order is the business of the test above; here only what ran counts.
    ASSERT_TRUE(testing::runEvents(20, [&] { return ran.size() >= 4; }));
    testing::runEvents(0.2);
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(
        ran, (std::vector<std::string>{"canceller", "early canceller", "scheduled by a task", "scheduler of another"}));
}

TEST_F(BoottimeSchedulerTest, PendingTasksGoWithTheScheduler) {
    bool ran = false;
    scheduler->schedule(0.01, [&ran] { ran = true; });
    scheduler.reset();
    testing::runEvents(0.1);
    EXPECT_FALSE(ran);
}

TEST_F(BoottimeSchedulerTest, AScheduledTaskOwnerCancelsOnItsWayOut) {
    int runs = 0;
    {
        ScheduledTask task(*scheduler);
        task.schedule(0.01, [&runs] { ++runs; });
    }
    ScheduledTask replaced(*scheduler);
    replaced.schedule(0.01, [&runs] { runs += 10; });
    replaced.schedule(0.02, [&runs] { runs += 100; });
    testing::runEvents(0.2);
    EXPECT_EQ(runs, 100);
}

}  // namespace boottime_scheduler_test
}  // namespace nimbril
