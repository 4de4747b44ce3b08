#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// Standard Base64 (RFC 4648) with padding, for bytes kept inside JSON.
std::string base64Encode(std::string_view bytes);
std::string base64Encode(std::span<const std::uint8_t> bytes);

// The URL-safe alphabet ("-" and "_" for "+" and "/") without the "=" padding: tokens that go
// into addresses and form bodies unescaped.
std::string base64UrlEncodeUnpadded(std::string_view bytes);

// Nothing when the text is not padded standard Base64.
std::optional<std::string> base64Decode(std::string_view text);
std::optional<std::vector<std::uint8_t>> base64DecodeBytes(std::string_view text);

}  // namespace nimbril
