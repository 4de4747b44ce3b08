#include "app/runtime/extension_scheduler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nimbril {

ExtensionScheduler::ExtensionScheduler(const Clock& clock, Scheduler& scheduler, SessionMonitor& session)
    : m_clock(clock), m_scheduler(scheduler), m_session(session), m_isLowPowerMode(session.isLowPowerMode()) {}

ExtensionScheduler::~ExtensionScheduler() {
    m_session.stopObserving();
    cancelAllTimers();
}

void ExtensionScheduler::start() {
    // The monitor is owned by the caller and outlives the scheduler; stop() and the destructor
    // end the observation before the scheduler goes.
    m_session.observe(SessionMonitor::Observer{
        [this](PauseReason reason, bool paused) { paused ? pause(reason) : resume(reason); },
        [this] { m_isLowPowerMode = m_session.isLowPowerMode(); },
    });
    m_isLowPowerMode = m_session.isLowPowerMode();
}

void ExtensionScheduler::stop() {
    m_session.stopObserving();
    unscheduleAll();
}

void ExtensionScheduler::schedule(const std::string& id, double interval) {
    // NaN fails the comparison and takes the floor too.
    m_baseIntervals[id] = interval >= kSmallestBaseInterval ? interval : kSmallestBaseInterval;
}

void ExtensionScheduler::unschedule(const std::string& id) {
    cancelTimer(id);
    m_baseIntervals.erase(id);
    m_overrideIntervals.erase(id);
    m_plannedDeadlines.erase(id);
}

void ExtensionScheduler::unscheduleAll() {
    cancelAllTimers();
    m_baseIntervals.clear();
    m_overrideIntervals.clear();
    m_plannedDeadlines.clear();
}

void ExtensionScheduler::runFinished(const std::string& id, std::optional<double> nextRunAfter) {
    if (!isScheduled(id)) return;
    if (nextRunAfter && std::isfinite(*nextRunAfter))
        m_overrideIntervals[id] = std::max(*nextRunAfter, 0.0);
    else
        m_overrideIntervals.erase(id);
    if (!isPaused()) restartTimer(id, effectiveInterval(id));
}

void ExtensionScheduler::eventArrived(const std::string& id) {
    if (!isScheduled(id) || !m_overrideIntervals.contains(id)) return;
    m_overrideIntervals.erase(id);
    if (isPaused()) return;
    const double interval = effectiveInterval(id);
    const auto planned = plannedDeadline(id);
    if (!planned || *planned > m_clock.now() + interval) restartTimer(id, interval);
}

double ExtensionScheduler::effectiveInterval(const std::string& id) const {
    double interval = 0;
    if (auto override = m_overrideIntervals.find(id); override != m_overrideIntervals.end())
        interval = override->second;
    else if (auto base = m_baseIntervals.find(id); base != m_baseIntervals.end())
        interval = base->second;
    return m_isLowPowerMode ? interval * kLowPowerFactor : interval;
}

std::optional<double> ExtensionScheduler::plannedDeadline(const std::string& id) const {
    auto found = m_plannedDeadlines.find(id);
    if (found == m_plannedDeadlines.end()) return std::nullopt;
    return found->second;
}

void ExtensionScheduler::pause(PauseReason reason) {
    const bool wasPaused = isPaused();
    m_pauseReasons.insert(reason);
    if (!wasPaused) cancelAllTimers();
}

void ExtensionScheduler::resume(PauseReason reason) {
    m_pauseReasons.erase(reason);
    if (isPaused()) return;
    const double resumedAt = m_clock.now();
    std::vector<std::string> ids;
    for (const auto& [id, interval] : m_baseIntervals) ids.push_back(id);
    for (const std::string& id : ids) {
        // Runs whose deadline passed meanwhile fire once, however many intervals were missed.
        const double remaining = std::max(plannedDeadline(id).value_or(resumedAt) - resumedAt, 0.0);
        restartTimer(id, remaining);
    }
}

void ExtensionScheduler::restartTimer(const std::string& id, double delay) {
    cancelTimer(id);
    m_plannedDeadlines[id] = m_clock.now() + delay;
    armTimer(id);
}

void ExtensionScheduler::armTimer(const std::string& id) {
    const double remaining = m_plannedDeadlines[id] - m_clock.now();
    if (!(remaining > 0)) {
        m_timers[id] = m_scheduler.schedule(0, [this, id] {
            m_timers.erase(id);
            fire(id);
        });
        return;
    }
    // Long waits are cut into hour-long timers that look at the wall clock again, so a changed
    // clock or a suspended machine shifts a run by at most an hour.
    m_timers[id] = m_scheduler.schedule(std::min(remaining, kLongestTimer), [this, id] {
        m_timers.erase(id);
        armTimer(id);
    });
}

void ExtensionScheduler::cancelTimer(const std::string& id) {
    auto found = m_timers.find(id);
    if (found == m_timers.end()) return;
    m_scheduler.cancel(found->second);
    m_timers.erase(found);
}

void ExtensionScheduler::cancelAllTimers() {
    for (const auto& [id, task] : m_timers) m_scheduler.cancel(task);
    m_timers.clear();
}

void ExtensionScheduler::fire(const std::string& id) {
    if (!isScheduled(id) || isPaused()) return;
    onFire(id);
}

}  // namespace nimbril
