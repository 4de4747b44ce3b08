#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/model/meter_content.h"

namespace nimbril::MeterText {

// Where and when a meter's texts are read: the moment, and the zone and ICU locale id the
// dates are written in (absent or empty: the person's own).
struct TextClock {
    double now = 0;
    std::optional<std::string> timeZone;
    std::string locale;
};

// When a limit resets, read to the nearest minute and as short as the distance allows: the
// time alone on the same day, the abbreviated weekday and time within the next six days, the
// abbreviated month and day further out or before. Whole hours leave out the minutes ("3 PM").
// An absent zone or locale means the current one.
std::string resetTime(double resetsAt, double now, const std::optional<std::string>& timeZone = std::nullopt,
                      std::string_view locale = {});

// "2.1M of 5M · Resets 3 PM": the used and limit pair when both are there, then the reset
// while it lies ahead; none when neither part applies.
std::optional<std::string> caption(const Meter& meter, bool capitalized, const TextClock& clock);

}  // namespace nimbril::MeterText
