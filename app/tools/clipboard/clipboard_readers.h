#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

// Small readers of developer data that clipboard detection needs: enough to tell a kind apart,
// nothing of the tools' full readings.
namespace nimbril::ClipboardReaders {

// The text begins with a curl command: the word "curl" followed by white space.
bool looksLikeCurl(std::string_view text);
// The header of a token made of three Base64URL parts whose first two decode to JSON objects;
// none otherwise.
std::optional<nlohmann::json> jwtHeader(std::string_view token);
// Seconds since 1970 of a Unix number (digits, at most one "." with digits after it) read by its
// digit count before the point: 10 seconds, 13 milliseconds, 16 microseconds, 19 nanoseconds.
// `digits` gets that count. None for other texts.
std::optional<double> unixSeconds(std::string_view text, int& digits);
// Seconds since 1970 of an ISO 8601 date and time ("2024-03-01T10:15", optional seconds,
// fraction and zone; a space may stand for the "T"); without a zone it is read as UTC.
std::optional<double> iso8601Seconds(std::string_view text);
// Padded or unpadded Base64 in the standard or the URL-safe alphabet, one alphabet only.
bool looksBase64(std::string_view text);

}  // namespace nimbril::ClipboardReaders
