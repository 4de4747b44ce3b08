#pragma once

#include "app/platform/clock.h"
#include "app/platform/scheduler.h"

#include <map>
#include <utility>

namespace nimbril {

// A scheduler for tests: tasks run only when the test advances its clock, in due order
// (ties in the order they were scheduled), each seeing the clock at its own due time.
class ManualScheduler final : public Scheduler {
public:
    explicit ManualScheduler(ManualClock& clock) : m_clock(clock) {}

    TaskId schedule(double delaySeconds, std::function<void()> task) override;
    void cancel(TaskId id) override;

    // Moves the clock forward by `seconds`, running every task that falls due on the way,
    // including tasks scheduled by those tasks.
    void advance(double seconds);
    // Runs what is due now without moving the clock.
    void runDue() { advance(0); }

    std::size_t pendingCount() const { return m_tasks.size(); }
    // Due time of the earliest task, or NaN when none is waiting.
    double nextDueTime() const;

private:
    ManualClock& m_clock;
    TaskId m_next = 1;
    // Keyed by (due time, id) so equal times keep scheduling order.
    std::map<std::pair<double, TaskId>, std::function<void()>> m_tasks;
};

}  // namespace nimbril
