#pragma once

#include <cstdint>
#include <functional>

namespace nimbril {

// Runs work later on the owner's thread. Pure logic waits only through this, so tests drive
// time by hand and the application backs it with its event loop.
class Scheduler {
public:
    using TaskId = std::uint64_t;
    static constexpr TaskId kNoTask = 0;

    virtual ~Scheduler() = default;
    // Runs `task` once after `delaySeconds`. Any delay is accepted: NaN and negatives run at
    // once, huge values are clamped by `clampDelay`, so a bad deadline can neither overflow
    // a timer nor spin.
    virtual TaskId schedule(double delaySeconds, std::function<void()> task) = 0;
    // Cancelling an unknown or finished task does nothing.
    virtual void cancel(TaskId id) = 0;

    // The longest delay a task may be given: a year. Anything longer is as good as never
    // and stays representable in every timer type.
    static constexpr double kMaxDelaySeconds = 365.0 * 24 * 3600;
    static double clampDelay(double delaySeconds);
};

// One cancellable task at a time: scheduling again replaces the previous one, and the task
// is cancelled when the owner goes away.
class ScheduledTask {
public:
    explicit ScheduledTask(Scheduler& scheduler) : m_scheduler(&scheduler) {}
    ~ScheduledTask() { cancel(); }
    ScheduledTask(const ScheduledTask&) = delete;
    ScheduledTask& operator=(const ScheduledTask&) = delete;

    void schedule(double delaySeconds, std::function<void()> task);
    void cancel();
    bool isScheduled() const { return m_id != Scheduler::kNoTask; }

private:
    Scheduler* m_scheduler;
    Scheduler::TaskId m_id = Scheduler::kNoTask;
};

}  // namespace nimbril
