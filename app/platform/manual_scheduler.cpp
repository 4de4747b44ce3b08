#include "app/platform/manual_scheduler.h"

#include <cmath>
#include <limits>

namespace nimbril {

Scheduler::TaskId ManualScheduler::schedule(double delaySeconds, std::function<void()> task) {
    TaskId id = m_next++;
    m_tasks.emplace(std::make_pair(m_clock.now() + clampDelay(delaySeconds), id), std::move(task));
    return id;
}

void ManualScheduler::cancel(TaskId id) {
    for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
        if (it->first.second == id) {
            m_tasks.erase(it);
            return;
        }
    }
}

void ManualScheduler::advance(double seconds) {
    const double end = m_clock.now() + clampDelay(seconds);
    while (!m_tasks.empty() && m_tasks.begin()->first.first <= end) {
        auto node = m_tasks.extract(m_tasks.begin());
        if (node.key().first > m_clock.now()) m_clock.set(node.key().first);
        node.mapped()();
    }
    if (end > m_clock.now()) m_clock.set(end);
}

double ManualScheduler::nextDueTime() const {
    return m_tasks.empty() ? std::numeric_limits<double>::quiet_NaN() : m_tasks.begin()->first.first;
}

}  // namespace nimbril
