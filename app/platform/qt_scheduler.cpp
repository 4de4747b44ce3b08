#include "app/platform/qt_scheduler.h"

#include <algorithm>
#include <cmath>

namespace nimbril {
namespace {
constexpr double kLongestTimerSeconds = 3600;
}

QtScheduler::QtScheduler(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

QtScheduler::~QtScheduler() = default;

Scheduler::TaskId QtScheduler::schedule(double delaySeconds, std::function<void()> task) {
    TaskId id = m_next++;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer.get(), &QTimer::timeout, this, [this, id] { fire(id); });
    m_pending.emplace(id, Pending{m_clock.now() + clampDelay(delaySeconds), std::move(task), std::move(timer)});
    arm(id);
    return id;
}

void QtScheduler::cancel(TaskId id) { m_pending.erase(id); }

void QtScheduler::arm(TaskId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    double wait = std::clamp(it->second.due - m_clock.now(), 0.0, kLongestTimerSeconds);
    it->second.timer->start(static_cast<int>(std::ceil(wait * 1000)));
}

void QtScheduler::fire(TaskId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    if (it->second.due > m_clock.now() + 0.0005) {
        arm(id);
        return;
    }
    auto task = std::move(it->second.task);
    // The timer may be the sender; delete it after this slot returns.
    it->second.timer.release()->deleteLater();
    m_pending.erase(it);
    task();
}

}  // namespace nimbril
