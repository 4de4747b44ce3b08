#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace nimbril {

// A Gregorian calendar in a time zone and locale, injected wherever days, weeks and months are
// counted so tests can fix them. Instants are seconds since 1970; weekdays run 1 (Sunday) to 7.
class Calendar {
public:
    // The person's calendar: the system's time zone and locale.
    static Calendar current();
    Calendar(const std::string& timeZoneId, const std::string& localeId);
    Calendar(const Calendar& other);
    Calendar& operator=(const Calendar& other);
    ~Calendar();

    int firstWeekday() const;
    void setFirstWeekday(int weekday);

    struct Day {
        int64_t year;
        int month;    // 1 ... 12
        int day;      // 1 ... 31
        int weekday;  // 1 Sunday ... 7 Saturday
    };

    // The start of a day; out-of-range months and days roll over (month 13 is next January).
    std::optional<double> startOfDay(int64_t year, int64_t month, int64_t day) const;
    // The start of the day that holds `instant`.
    std::optional<double> startOfDay(double instant) const;
    std::optional<Day> day(double instant) const;
    // Whether both instants fall on one calendar day; false when either is out of range.
    bool isSameDay(double a, double b) const;
    // The identifier of the calendar's time zone ("Europe/Berlin"), for formatting in it.
    std::string timeZoneId() const;
    // The ICU locale id the calendar writes its names in ("en_US"); empty for the default locale.
    const std::string& localeId() const { return m_localeId; }
    // The instant the clock shows hour:minute:00 on the day that holds `instant`. A time that a
    // daylight-saving gap skips gives the first time after the gap; one that comes twice, the first.
    std::optional<double> atTimeOfDay(double instant, int hour, int minute) const;
    // Moves by calendar days or months, keeping the time of day across daylight-saving changes.
    std::optional<double> addingDays(double instant, int64_t days) const;
    std::optional<double> addingMonths(double instant, int64_t months) const;
    std::optional<int> daysInMonth(double instant) const;
    // The seven very short stand-alone weekday symbols, from Sunday.
    std::vector<std::string> veryShortWeekdaySymbols() const;

private:
    Calendar(std::unique_ptr<icu::Calendar> calendar, std::string localeId);
    std::optional<double> adding(double instant, int field, int64_t amount) const;

    std::unique_ptr<icu::Calendar> m_calendar;
    std::string m_localeId;
};

}  // namespace nimbril
