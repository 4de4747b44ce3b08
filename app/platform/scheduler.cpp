#include "app/platform/scheduler.h"

#include <cmath>

namespace nimbril {

double Scheduler::clampDelay(double delaySeconds) {
    if (std::isnan(delaySeconds) || delaySeconds < 0) return 0;
    return delaySeconds > kMaxDelaySeconds ? kMaxDelaySeconds : delaySeconds;
}

void ScheduledTask::schedule(double delaySeconds, std::function<void()> task) {
    cancel();
    m_id = m_scheduler->schedule(delaySeconds, [this, task = std::move(task)] {
        m_id = Scheduler::kNoTask;
        task();
    });
}

void ScheduledTask::cancel() {
    if (m_id == Scheduler::kNoTask) return;
    m_scheduler->cancel(m_id);
    m_id = Scheduler::kNoTask;
}

}  // namespace nimbril
