#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// Standard base64 with padding, for bytes kept inside JSON files.
std::string encodeBase64(std::string_view bytes);
// Nothing when the text is not canonical padded base64.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace nimbril
