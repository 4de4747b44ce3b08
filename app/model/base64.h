#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// Standard Base64 (RFC 4648) with padding.
std::string base64Encode(const std::vector<uint8_t>& bytes);
// Nothing when the text is not padded standard Base64.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

}  // namespace nimbril
