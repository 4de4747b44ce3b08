#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sources/builtins/usage/usage_reading.h"

namespace nimbril::CodexUsage {

// The lines written to the app server for one usage read, each followed by a line feed.
inline constexpr std::array<std::string_view, 4> kRequests = {
    R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":"nimbril","title":"Nimbril","version":"1"}}})",
    R"({"method":"initialized"})",
    R"({"id":2,"method":"account/rateLimits/read"})",
    R"({"id":3,"method":"account/read","params":{"refreshToken":false}})",
};

// True once the answers to the rate-limit and the account requests have both arrived.
bool isComplete(const std::vector<std::string>& lines);
UsageOutcome parse(const std::vector<std::string>& lines, double at);
// A window's short name from its length in whole minutes.
std::string label(std::optional<std::int64_t> minutes);
std::optional<std::string> planName(const std::optional<std::string>& planType);
// The fullest meter moved to the front; ties keep the earlier one.
std::vector<Meter> headlineFirst(std::vector<Meter> meters);

}  // namespace nimbril::CodexUsage
