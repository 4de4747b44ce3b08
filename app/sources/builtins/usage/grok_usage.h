#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/sources/builtins/usage/remote_usage.h"
#include "app/sources/builtins/usage/usage_reading.h"

// Grok's credit use, with the access token its command line keeps in its sign-in file. The token
// serves the two requests of one read and is neither kept nor logged.
namespace nimbril::RemoteUsage {

inline constexpr double kGrokRenewTimeoutSeconds = 30;

// The first live token of the sign-in file: sign-ins under a key naming the sign-in host first,
// then the others, each group by key; one without a readable expiry counts as live.
std::optional<std::string> grokToken(std::string_view fileBytes, double now, std::string_view signInHost);
// One meter for the period's credits, a reading without limits, or failed.
UsageOutcome parseGrok(const nlohmann::json& billing, const std::optional<std::string>& plan, double at);

// Reads the token (letting `grok models` renew an expired one once), then billing and settings.
void grok(Ports& ports, const std::filesystem::path& auth, double now, std::function<void(UsageOutcome)> done);

}  // namespace nimbril::RemoteUsage
