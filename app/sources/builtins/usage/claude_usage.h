#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/sources/builtins/usage/usage_reading.h"

namespace nimbril::ClaudeUsage {

// The id the usage request carries on Claude Code's control channel.
inline constexpr std::string_view kRequestId = "nimbril-usage";

// Claude Code's last usage cached in its data file, when it belongs to the signed-in account.
std::optional<UsageReading> cached(std::string_view claudeJSON);
// The answer object of the first control answer to the usage request among `lines`.
std::optional<nlohmann::json> response(const std::vector<std::string>& lines);
UsageOutcome parse(const nlohmann::json& response, const std::optional<std::string>& tier, double at);
// Whether the auth status output says Claude Code is signed in; nothing when it cannot tell.
std::optional<bool> authStatus(const std::vector<std::string>& lines);
// The rate-limit tier of the data file's signed-in account.
std::optional<std::string> tier(const nlohmann::json& claudeJSON);
// "max" with a tier ending in "_20x" gives "Max 20x"; other kinds are only capitalised.
std::optional<std::string> planName(const std::optional<std::string>& subscription,
                                    const std::optional<std::string>& tier);

}  // namespace nimbril::ClaudeUsage
