#pragma once

#include <optional>
#include <string_view>

namespace nimbril {

// A text that reads completely as a finite decimal number in the C locale, with no white space
// before it; "inf" and "nan" read as nothing, so sums and shares made from it stay finite.
std::optional<double> wholeDecimal(std::string_view text);

}  // namespace nimbril
