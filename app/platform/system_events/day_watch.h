#pragma once

#include "app/platform/clock.h"
#include "app/platform/scheduler.h"

#include <functional>
#include <optional>
#include <tuple>

namespace nimbril {

// Tells when the local day changes: at each local midnight of the current time zone (the first
// moment of the day where a daylight-saving change skips midnight), and whenever a jump of the
// clock, a new zone or a night asleep moved the day. Days are read with ICU in the process's
// current zone, so a new zone counts from the first check after ICU has it. The announcement
// never comes early: a wait that ends before midnight on the wall clock only waits again.
class DayWatch {
public:
    DayWatch(const Clock& clock, Scheduler& scheduler, std::function<void()> dayChanged);

    // Remembers today and waits for the next midnight.
    void start();
    // The clock, the zone or a sleep may have moved the day: announces the change if it did, and
    // waits for the next midnight from now.
    void recheck();
    void stop();

    // Seconds since 1970 of the first moment of the local day after the one holding `instant`,
    // in the process's current zone; none when ICU cannot tell.
    static std::optional<double> nextMidnight(double instant);

private:
    using Day = std::tuple<int, int, int>;  // extended year, month, day of month
    static std::optional<Day> dayOf(double instant);

    const Clock& m_clock;
    std::function<void()> m_dayChanged;
    ScheduledTask m_midnight;
    std::optional<Day> m_today;
};

}  // namespace nimbril
