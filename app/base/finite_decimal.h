#pragma once

#include <optional>
#include <string_view>

namespace nimbril {

// The whole text as a finite decimal number, read the same whatever the process's locale: an
// optional "+" or "-", digits with an optional "." fraction and an optional exponent, and nothing
// before or after (no space). "inf", "nan", hexadecimal and a number too large for a double are
// none, so what is made from the value stays finite.
std::optional<double> finiteDecimal(std::string_view text);

}  // namespace nimbril
