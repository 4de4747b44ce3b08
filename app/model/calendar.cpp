#include "app/model/calendar.h"

#include "app/base/icu_calendar.h"

#include <cmath>
#include <limits>

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/timezone.h>

namespace nimbril {

namespace {

// ICU keeps dates as milliseconds in a double; stay well inside what it can represent.
constexpr double kMaxInstant = 1e14;
constexpr int64_t kMaxYear = 1'000'000;

bool fitsInt32(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

Calendar::Calendar(std::unique_ptr<icu::Calendar> calendar, std::string localeId)
    : m_calendar(std::move(calendar)), m_localeId(std::move(localeId)) {}

Calendar Calendar::current() { return Calendar(makeCalendar(), icu::Locale::getDefault().getName()); }

Calendar::Calendar(const std::string& timeZoneId, const std::string& localeId)
    : Calendar(makeCalendar(timeZoneId, localeId), localeId) {}

Calendar::Calendar(const Calendar& other)
    : m_calendar(other.m_calendar ? other.m_calendar->clone() : nullptr), m_localeId(other.m_localeId) {}

Calendar& Calendar::operator=(const Calendar& other) {
    if (this != &other) {
        m_calendar.reset(other.m_calendar ? other.m_calendar->clone() : nullptr);
        m_localeId = other.m_localeId;
    }
    return *this;
}

Calendar::~Calendar() = default;

int Calendar::firstWeekday() const { return m_calendar ? static_cast<int>(m_calendar->getFirstDayOfWeek()) : 1; }

void Calendar::setFirstWeekday(int weekday) {
    if (m_calendar && weekday >= 1 && weekday <= 7)
        m_calendar->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(weekday));
}

std::optional<double> Calendar::startOfDay(int64_t year, int64_t month, int64_t day) const {
    if (!m_calendar || std::llabs(year) > kMaxYear || !fitsInt32(month) || !fitsInt32(day)) return std::nullopt;
    std::unique_ptr<icu::Calendar> c(m_calendar->clone());
    c->clear();
    c->setLenient(true);
    c->set(static_cast<int32_t>(year), static_cast<int32_t>(month - 1), static_cast<int32_t>(day), 0, 0, 0);
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = c->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return millis / 1000.0;
}

std::optional<double> Calendar::startOfDay(double instant) const {
    const auto d = day(instant);
    if (!d) return std::nullopt;
    return startOfDay(d->year, d->month, d->day);
}

bool Calendar::isSameDay(double a, double b) const {
    const auto first = day(a);
    const auto second = day(b);
    return first && second && first->year == second->year && first->month == second->month && first->day == second->day;
}

std::string Calendar::timeZoneId() const {
    if (!m_calendar) return {};
    icu::UnicodeString id;
    m_calendar->getTimeZone().getID(id);
    std::string text;
    id.toUTF8String(text);
    return text;
}

std::optional<Calendar::Day> Calendar::day(double instant) const {
    if (!m_calendar || !(std::fabs(instant) < kMaxInstant)) return std::nullopt;
    std::unique_ptr<icu::Calendar> c(m_calendar->clone());
    UErrorCode status = U_ZERO_ERROR;
    c->setTime(instant * 1000.0, status);
    Day d{};
    const int32_t era = c->get(UCAL_ERA, status);
    const int32_t year = c->get(UCAL_YEAR, status);
    d.year = era == 0 ? 1 - static_cast<int64_t>(year) : year;  // BC years counted astronomically
    d.month = c->get(UCAL_MONTH, status) + 1;
    d.day = c->get(UCAL_DATE, status);
    d.weekday = c->get(UCAL_DAY_OF_WEEK, status);
    if (U_FAILURE(status)) return std::nullopt;
    return d;
}

std::optional<double> Calendar::atTimeOfDay(double instant, int hour, int minute) const {
    if (!m_calendar || !(std::fabs(instant) < kMaxInstant) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    std::unique_ptr<icu::Calendar> c(m_calendar->clone());
    UErrorCode status = U_ZERO_ERROR;
    c->setTime(instant * 1000.0, status);
    c->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    c->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    c->set(UCAL_HOUR_OF_DAY, hour);
    c->set(UCAL_MINUTE, minute);
    c->set(UCAL_SECOND, 0);
    c->set(UCAL_MILLISECOND, 0);
    const UDate millis = c->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return millis / 1000.0;
}

std::optional<double> Calendar::adding(double instant, int field, int64_t amount) const {
    if (!m_calendar || !(std::fabs(instant) < kMaxInstant) || !fitsInt32(amount)) return std::nullopt;
    std::unique_ptr<icu::Calendar> c(m_calendar->clone());
    UErrorCode status = U_ZERO_ERROR;
    c->setTime(instant * 1000.0, status);
    c->add(static_cast<UCalendarDateFields>(field), static_cast<int32_t>(amount), status);
    const UDate millis = c->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return millis / 1000.0;
}

std::optional<double> Calendar::addingDays(double instant, int64_t days) const {
    return adding(instant, UCAL_DATE, days);
}

std::optional<double> Calendar::addingMonths(double instant, int64_t months) const {
    return adding(instant, UCAL_MONTH, months);
}

std::optional<int> Calendar::daysInMonth(double instant) const {
    if (!m_calendar || !(std::fabs(instant) < kMaxInstant)) return std::nullopt;
    std::unique_ptr<icu::Calendar> c(m_calendar->clone());
    UErrorCode status = U_ZERO_ERROR;
    c->setTime(instant * 1000.0, status);
    const int32_t days = c->getActualMaximum(UCAL_DAY_OF_MONTH, status);
    if (U_FAILURE(status)) return std::nullopt;
    return days;
}

std::vector<std::string> Calendar::veryShortWeekdaySymbols() const {
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icu::Locale::createCanonical(m_localeId.c_str()), status);
    std::vector<std::string> out;
    if (U_FAILURE(status)) return out;
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::NARROW);
    // ICU lists weekdays from index 1 (Sunday).
    for (int32_t i = 1; i < count && out.size() < 7; ++i) {
        std::string name;
        names[i].toUTF8String(name);
        out.push_back(std::move(name));
    }
    return out;
}

}  // namespace nimbril
