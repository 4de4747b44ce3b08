#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// Each "%" and two hex digits becomes that byte; other bytes stay. None when a "%" is not
// followed by two hex digits. The result is bytes: callers that need text check it is UTF-8.
std::optional<std::string> percentDecodedBytes(std::string_view text);

// The same, and the result must be UTF-8. None when either fails. "+" stays "+": callers
// reading form data turn it into a space first.
std::optional<std::string> percentDecoded(std::string_view text);

}  // namespace nimbril
