#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace nimbril::ClaudeUsage {

// The value readers of the agents' usage answers. Lenient: a missing key and a value of the
// wrong JSON type both read as absent.

// A JSON number; booleans, texts (even of digits) and everything else give nothing.
std::optional<double> number(const nlohmann::json* value);
// Seconds since 1970 of a JSON number (milliseconds above 1e12) or of an ISO 8601 internet
// date-time with a zone, fractional seconds allowed.
std::optional<double> date(const nlohmann::json* value);
// true and false, and the numbers 1 and 0 standing for them; anything else gives nothing.
std::optional<bool> flag(const nlohmann::json* value);

// The member `key` of `object` when `object` is an object holding it; null otherwise.
const nlohmann::json* member(const nlohmann::json* object, const char* key);
// The member as an object, or null.
const nlohmann::json* objectMember(const nlohmann::json* object, const char* key);
// The member's text, or nothing.
std::optional<std::string> textMember(const nlohmann::json* object, const char* key);

}  // namespace nimbril::ClaudeUsage
