#pragma once

#include "app/base/result.h"
#include "app/platform/scheduler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

class QSocketNotifier;

namespace nimbril {

// A scheduler whose waits are measured on CLOCK_BOOTTIME, which keeps counting while the
// computer is suspended: a wait of an hour ends an hour after it began, however long the machine
// slept in between, and never sooner. One timerfd on the owner's Qt event loop serves every task;
// it is armed at most an hour ahead and re-armed from there. Tasks due at the same moment run in
// the order they were scheduled. Main thread (the owner's) only.
class BoottimeScheduler final : public Scheduler {
public:
    // Fails only when the system gives no timer (out of file descriptors).
    static Result<std::unique_ptr<BoottimeScheduler>, std::string> create();
    ~BoottimeScheduler() override;
    BoottimeScheduler(const BoottimeScheduler&) = delete;
    BoottimeScheduler& operator=(const BoottimeScheduler&) = delete;

    TaskId schedule(double delaySeconds, std::function<void()> task) override;
    void cancel(TaskId id) override;

    // Nanoseconds on CLOCK_BOOTTIME: the time base of every wait here.
    static std::int64_t boottimeNanoseconds();

private:
    explicit BoottimeScheduler(int timerDescriptor);
    void arm();
    void runDue();

    int m_timer;
    std::unique_ptr<QSocketNotifier> m_notifier;
    TaskId m_next = 1;
    // Keyed by (due time, id), so equal due times keep scheduling order.
    std::map<std::pair<std::int64_t, TaskId>, std::function<void()>> m_tasks;
    std::unordered_map<TaskId, std::int64_t> m_dueTimes;
};

}  // namespace nimbril
