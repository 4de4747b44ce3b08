#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/sources/builtins/usage/remote_usage.h"
#include "app/sources/builtins/usage/usage_reading.h"

// Cursor's plan usage, from the sign-in the editor keeps in its state database. The token builds
// one request's cookie and is neither kept nor logged.
namespace nimbril::RemoteUsage {

// The stored access token read through `databases`, or nothing (no database, table, row or
// readable value).
std::optional<std::string> cursorToken(const DatabaseReader& databases, const std::filesystem::path& database);
// UTF-16 little-endian when there are at least four bytes and the second and fourth are 0, else
// UTF-8; trimmed of white space and double quotes; nothing when invalid or empty.
std::optional<std::string> decodeStoredText(std::string_view bytes);
// The payload of a JSON Web Token as an object (the signature is not checked), or nothing.
std::optional<nlohmann::json> jwtClaims(std::string_view token);
// "Month" from the plan, the person's overall use or the team's pool, then "On-demand".
UsageOutcome parseCursor(const nlohmann::json& summary, double at);
// "membershipType" with each "_"-separated word capitalised: "pro_student" is "Pro Student".
std::optional<std::string> cursorPlan(const nlohmann::json& summary);

// Reads the usage: signed out without a live token, no request for an expired one.
void cursor(Ports& ports, const std::filesystem::path& database, double now, std::function<void(UsageOutcome)> done);

}  // namespace nimbril::RemoteUsage
