#pragma once

#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Locale;
U_NAMESPACE_END

namespace nimbril::UnitConversion {

// The text with decimal commas turned into points, so "1,5" reads as one and a half. Where the
// locale writes a decimal comma, thousands points ("1.234,5") are dropped first and every comma
// between digits becomes a point; elsewhere only a comma before one or two final digits ("1,85")
// is a decimal comma, and "1,920" keeps its grouping comma. Other text is left as it is.
std::string decimalCommas(std::string_view text, const icu::Locale& locale);

}  // namespace nimbril::UnitConversion
