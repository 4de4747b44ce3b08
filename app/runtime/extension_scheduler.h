#pragma once

#include "app/base/wired.h"
#include "app/platform/clock.h"
#include "app/platform/scheduler.h"
#include "app/platform/session/session_monitor.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace nimbril {

// Decides when extensions with an interval run again. It keeps one timer per extension, lets an
// extension stretch or shorten its next delay, doubles every delay while the machine saves
// power, holds all timers while nobody can see the screen and makes up for missed runs once the
// screen is back. It runs nothing itself: a due extension goes to `onFire`, and the owner
// reports the end of that run with `runFinished`, which starts the next timer.
//
// Deadlines are wall-clock instants, so a suspended machine finds its overdue runs on waking;
// a timer waits at most an hour and then looks at the clock again. Main thread only.
class ExtensionScheduler {
public:
    static constexpr double kLowPowerFactor = 2;
    static constexpr double kSmallestBaseInterval = 10;
    static constexpr double kLongestTimer = 3600;

    ExtensionScheduler(const Clock& clock, Scheduler& scheduler, SessionMonitor& session);
    ~ExtensionScheduler();
    ExtensionScheduler(const ExtensionScheduler&) = delete;
    ExtensionScheduler& operator=(const ExtensionScheduler&) = delete;

    // Starts and stops following the session; stopping also unschedules everything. Pause
    // reasons in force stay.
    void start();
    void stop();

    // Records the base interval (raised to 10 s); the first timer starts with the first
    // `runFinished`.
    void schedule(const std::string& id, double interval);
    void unschedule(const std::string& id);
    void unscheduleAll();

    // A run ended; `nextRunAfter` is the delay the extension asked for. A value that is not a
    // finite number counts as none and a negative one as 0.
    void runFinished(const std::string& id, std::optional<double> nextRunAfter);
    // An event arrived for the extension: a requested delay gives way to the base interval,
    // and the next run comes no later than one interval from now.
    void eventArrived(const std::string& id);

    void pause(PauseReason reason);
    void resume(PauseReason reason);

    double effectiveInterval(const std::string& id) const;
    bool isScheduled(const std::string& id) const { return m_baseIntervals.contains(id); }
    bool hasTimer(const std::string& id) const { return m_timers.contains(id); }
    bool isPaused() const { return !m_pauseReasons.empty(); }
    bool isLowPowerMode() const { return m_isLowPowerMode; }
    std::optional<double> plannedDeadline(const std::string& id) const;

    // Called with the id of an extension whose time has come.
    Wired<void(const std::string& id)> onFire{"ExtensionScheduler::onFire"};

private:
    void restartTimer(const std::string& id, double delay);
    void armTimer(const std::string& id);
    void cancelTimer(const std::string& id);
    void cancelAllTimers();
    void fire(const std::string& id);

    const Clock& m_clock;
    Scheduler& m_scheduler;
    SessionMonitor& m_session;
    std::set<PauseReason> m_pauseReasons;
    bool m_isLowPowerMode = false;
    std::map<std::string, double> m_baseIntervals;
    std::map<std::string, double> m_overrideIntervals;
    std::map<std::string, Scheduler::TaskId> m_timers;
    std::map<std::string, double> m_plannedDeadlines;
};

}  // namespace nimbril
