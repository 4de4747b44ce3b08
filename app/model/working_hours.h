#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace nimbril {

// The daily window in which the notch may show itself unprompted (peeks, attention
// reminders). Times are seconds since 1970; the calendar decides the time zone, the wall
// clock and which days are weekend days.
struct WorkingHours {
    bool enabled = false;
    int start = 540;  // first allowed minute of the day
    int end = 1080;   // first minute after the window
    bool weekdaysOnly = true;

    // Whether `date` lies inside the window. A window across midnight (start > end) puts
    // its part after midnight on the next day, so with weekdaysOnly that part follows the
    // next day's weekday.
    bool allows(double date, const icu::Calendar& calendar) const;

    // `date` itself when allowed; otherwise the opening minute of the next window within
    // nine days, or `date` unchanged when there is none.
    double nextAllowed(double date, const icu::Calendar& calendar) const;

    friend bool operator==(const WorkingHours&, const WorkingHours&) = default;
};

// The JSON object {"enabled", "start", "end", "weekdaysOnly"}.
nlohmann::json toJson(const WorkingHours& hours);
std::string encodeWorkingHours(const WorkingHours& hours);

// All four members are required and must have their type; anything else gives nothing.
std::optional<WorkingHours> workingHoursFromJson(const nlohmann::json& json);
std::optional<WorkingHours> decodeWorkingHours(std::string_view text);

}  // namespace nimbril
