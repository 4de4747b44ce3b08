#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// Each "%" and two hex digits becomes that byte; other bytes stay. None when a "%" is not
// followed by two hex digits. The result is bytes: callers that need text check it is UTF-8.
std::optional<std::string> percentDecodedBytes(std::string_view text);

}  // namespace nimbril
