#pragma once

#include <optional>
#include <string>

#include <unicode/locid.h>

#include "app/tools/units/unit_spec.h"

namespace nimbril::UnitConversion {

// A value in the locale's digits with grouping on and no padded fraction: with a limit, at most
// that many fraction digits; otherwise fewer digits the larger the value, 1 to 3 significant
// digits below 1, and scientific notation below 0.000001 and from 10^15.
std::string number(double value, const icu::Locale& locale, std::optional<int> maxFraction = std::nullopt);

// The value with the unit's symbol: "176.7°C", "27px", "5.906 ft". CSS lengths keep four decimals
// with a point, temperatures one fraction digit.
std::string formatted(double value, const UnitSpec& unit, const icu::Locale& locale);

// "5′ 10.9″" for a length from 0.3 to 3 metres; nothing outside that.
std::optional<std::string> feetAndInches(double meters);

}  // namespace nimbril::UnitConversion
