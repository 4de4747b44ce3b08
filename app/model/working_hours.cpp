#include "app/model/working_hours.h"

#include <cmath>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>
#include <unicode/calendar.h>

#include "app/base/icu_calendar.h"

namespace nimbril {
namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kDaysSearched = 9;

struct WallClock {
    bool weekend = false;
    int minuteOfDay = 0;
};

// A component ICU cannot compute counts as 0, and an unknown weekend as a weekday.
WallClock wallClock(double date, const icu::Calendar& calendar) {
    WallClock result;
    std::unique_ptr<icu::Calendar> cal(calendar.clone());
    if (!cal || !std::isfinite(date)) return result;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    if (U_FAILURE(status)) return result;
    status = U_ZERO_ERROR;
    const int32_t hour = cal->get(UCAL_HOUR_OF_DAY, status);
    const int hourPart = U_SUCCESS(status) ? hour : 0;
    status = U_ZERO_ERROR;
    const int32_t minute = cal->get(UCAL_MINUTE, status);
    const int minutePart = U_SUCCESS(status) ? minute : 0;
    result.minuteOfDay = hourPart * 60 + minutePart;
    result.weekend = cal->isWeekend();
    return result;
}

std::optional<int> intMember(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(value);
    }
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    return std::nullopt;
}

std::optional<bool> boolMember(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

}  // namespace

bool WorkingHours::allows(double date, const icu::Calendar& calendar) const {
    if (!enabled) return true;
    const WallClock wall = wallClock(date, calendar);
    if (weekdaysOnly && wall.weekend) return false;
    const int m = wall.minuteOfDay;
    if (start == end) return true;
    if (start < end) return start <= m && m < end;
    return m >= start || m < end;
}

double WorkingHours::nextAllowed(double date, const icu::Calendar& calendar) const {
    if (allows(date, calendar)) return date;
    // A start outside the day names no wall-clock time, so no window ever opens.
    if (!std::isfinite(date) || start < 0 || start >= kMinutesPerDay) return date;

    std::unique_ptr<icu::Calendar> day(calendar.clone());
    if (!day) return date;
    UErrorCode status = U_ZERO_ERROR;
    day->setTime(toUDate(date), status);
    if (U_FAILURE(status)) return date;
    // Walk the days from noon: noon exists on every day, so adding a day never lands in a
    // skipped hour and moves to another date.
    day->set(UCAL_HOUR_OF_DAY, 12);
    day->set(UCAL_MINUTE, 0);
    day->set(UCAL_SECOND, 0);
    day->set(UCAL_MILLISECOND, 0);

    for (int i = 0; i < kDaysSearched; ++i) {
        std::unique_ptr<icu::Calendar> candidate(day->clone());
        if (candidate) {
            candidate->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
            candidate->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
            candidate->set(UCAL_HOUR_OF_DAY, start / 60);
            candidate->set(UCAL_MINUTE, start % 60);
            candidate->set(UCAL_SECOND, 0);
            candidate->set(UCAL_MILLISECOND, 0);
            status = U_ZERO_ERROR;
            const UDate when = candidate->getTime(status);
            if (U_SUCCESS(status)) {
                const double seconds = fromUDate(when);
                if (seconds > date && allows(seconds, calendar)) return seconds;
            }
        }
        status = U_ZERO_ERROR;
        day->add(UCAL_DATE, 1, status);
        if (U_FAILURE(status)) return date;
    }
    return date;
}

nlohmann::json toJson(const WorkingHours& hours) {
    return nlohmann::json{
        {"enabled", hours.enabled},
        {"start", hours.start},
        {"end", hours.end},
        {"weekdaysOnly", hours.weekdaysOnly},
    };
}

std::string encodeWorkingHours(const WorkingHours& hours) { return toJson(hours).dump(); }

std::optional<WorkingHours> workingHoursFromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto enabled = boolMember(json, "enabled");
    const auto start = intMember(json, "start");
    const auto end = intMember(json, "end");
    const auto weekdaysOnly = boolMember(json, "weekdaysOnly");
    if (!enabled || !start || !end || !weekdaysOnly) return std::nullopt;
    return WorkingHours{*enabled, *start, *end, *weekdaysOnly};
}

std::optional<WorkingHours> decodeWorkingHours(std::string_view text) {
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::nullopt;
    return workingHoursFromJson(json);
}

}  // namespace nimbril
