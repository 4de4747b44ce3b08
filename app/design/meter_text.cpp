#include "app/design/meter_text.h"

#include <cmath>

#include "app/base/icu_calendar.h"
#include "app/design/formatting.h"

namespace nimbril::MeterText {
namespace {

constexpr int kWeekdayReach = 6;

struct DayAndMinute {
    int32_t day;  // Julian day number in the calendar's zone
    int32_t minute;
};

std::optional<DayAndMinute> localDay(icu::Calendar& calendar, double at) {
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(toUDate(at), status);
    const int32_t day = calendar.get(UCAL_JULIAN_DAY, status);
    const int32_t minute = calendar.get(UCAL_MINUTE, status);
    if (U_FAILURE(status)) return std::nullopt;
    return DayAndMinute{day, minute};
}

}  // namespace

std::string resetTime(double resetsAt, double now, const std::optional<std::string>& timeZone,
                      std::string_view locale) {
    const auto calendar = makeCalendar(timeZone.value_or(""), locale);
    if (!calendar || !std::isfinite(resetsAt * 1000.0) || !std::isfinite(now * 1000.0)) return {};
    // Producers send resets a few seconds off the hour; people read them to the minute.
    resetsAt = std::round(resetsAt / 60) * 60;
    const auto reset = localDay(*calendar, resetsAt);
    const auto today = localDay(*calendar, now);
    if (!reset || !today) return {};
    const char* time = reset->minute == 0 ? "j" : "jmm";
    const int32_t ahead = reset->day - today->day;
    const std::string clock = Formatting::withSkeleton(resetsAt, time, timeZone, locale);
    if (ahead == 0) return clock;
    // Weekday and time apart: the locale's combined pattern adds a comma for whole hours only.
    if (ahead > 0 && ahead <= kWeekdayReach)
        return Formatting::withSkeleton(resetsAt, "EEE", timeZone, locale) + " " + clock;
    return Formatting::withSkeleton(resetsAt, "MMMd", timeZone, locale);
}

std::optional<std::string> caption(const Meter& meter, bool capitalized, const TextClock& clock) {
    std::string text;
    if (meter.used && meter.limit) {
        text = Formatting::string(*meter.used, Formatting::Density::regular, clock.locale) + " of " +
               Formatting::string(*meter.limit, Formatting::Density::regular, clock.locale);
    }
    if (meter.resetsAt && *meter.resetsAt > clock.now) {
        if (!text.empty()) text += " \u00B7 ";
        text += std::string(capitalized ? "Resets " : "resets ") +
                resetTime(*meter.resetsAt, clock.now, clock.timeZone, clock.locale);
    }
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace nimbril::MeterText
