#include "app/platform/system_events/day_watch.h"

#include "app/base/icu_calendar.h"

#include <cmath>
#include <memory>

#include <unicode/calendar.h>

namespace nimbril {
namespace {

// When ICU cannot read the day, it is asked again after this long.
constexpr double kRetrySeconds = 3600;
// ICU keeps dates as milliseconds in a double; stay well inside what it can represent.
constexpr double kLargestInstant = 1e14;

std::unique_ptr<icu::Calendar> calendarAt(double instant) {
    if (!(std::fabs(instant) < kLargestInstant)) return nullptr;
    std::unique_ptr<icu::Calendar> calendar = makeCalendar();
    if (!calendar) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(toUDate(instant), status);
    return U_SUCCESS(status) ? std::move(calendar) : nullptr;
}

}  // namespace

DayWatch::DayWatch(const Clock& clock, Scheduler& scheduler, std::function<void()> dayChanged)
    : m_clock(clock), m_dayChanged(std::move(dayChanged)), m_midnight(scheduler) {}

std::optional<DayWatch::Day> DayWatch::dayOf(double instant) {
    const auto calendar = calendarAt(instant);
    if (!calendar) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const Day day{calendar->get(UCAL_EXTENDED_YEAR, status), calendar->get(UCAL_MONTH, status),
                  calendar->get(UCAL_DATE, status)};
    if (U_FAILURE(status)) return std::nullopt;
    return day;
}

std::optional<double> DayWatch::nextMidnight(double instant) {
    const auto calendar = calendarAt(instant);
    if (!calendar) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t year = calendar->get(UCAL_EXTENDED_YEAR, status);
    const int32_t month = calendar->get(UCAL_MONTH, status);
    const int32_t day = calendar->get(UCAL_DATE, status);
    if (U_FAILURE(status)) return std::nullopt;
    calendar->clear();
    calendar->setLenient(true);
    // Where a daylight-saving change skips midnight, the day begins at the first moment it has.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->set(UCAL_EXTENDED_YEAR, year);
    calendar->set(UCAL_MONTH, month);
    calendar->set(UCAL_DATE, day + 1);
    const UDate next = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return fromUDate(next);
}

void DayWatch::start() {
    m_today.reset();
    recheck();
}

void DayWatch::recheck() {
    const double now = m_clock.now();
    const auto today = dayOf(now);
    const auto midnight = nextMidnight(now);
    if (!today || !midnight) {
        m_midnight.schedule(kRetrySeconds, [this] { recheck(); });
        return;
    }
    const bool changed = m_today && *m_today != *today;
    m_today = today;
    m_midnight.schedule(*midnight - now, [this] { recheck(); });
    if (changed && m_dayChanged) m_dayChanged();
}

void DayWatch::stop() {
    m_midnight.cancel();
    m_today.reset();
}

}  // namespace nimbril
