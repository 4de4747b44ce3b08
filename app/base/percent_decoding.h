#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// Percent-decoding: each "%" and two hex digits becomes that byte, and the result must be
// UTF-8. None when either fails. "+" stays "+": callers reading form data turn it into a space
// first.
std::optional<std::string> percentDecoded(std::string_view text);

}  // namespace nimbril
