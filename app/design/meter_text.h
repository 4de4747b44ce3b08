#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril::MeterText {

// When a limit resets, read to the nearest minute and as short as the distance allows: the
// time alone on the same day, the abbreviated weekday and time within the next six days, the
// abbreviated month and day further out or before. Whole hours leave out the minutes ("3 PM").
// An absent zone or locale means the current one.
std::string resetTime(double resetsAt, double now, const std::optional<std::string>& timeZone = std::nullopt,
                      std::string_view locale = {});

}  // namespace nimbril::MeterText
