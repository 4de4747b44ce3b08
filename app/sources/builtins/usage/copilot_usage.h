#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sources/builtins/usage/remote_usage.h"
#include "app/sources/builtins/usage/usage_reading.h"

// GitHub Copilot's quotas, with the token the GitHub command line prints. The token serves one
// request and is neither kept nor logged.
namespace nimbril::RemoteUsage {

inline constexpr double kGhTimeoutSeconds = 10;

// Premium requests, chat and completions as meters, the fullest first; signed out when the
// answer names neither a plan nor quotas.
UsageOutcome parseCopilot(const nlohmann::json& answer, double at);
// "Free" for a free access kind, else the plan's name from its kind.
std::optional<std::string> copilotPlan(const nlohmann::json& answer);

// Runs `gh auth token`, then asks GitHub for the quotas.
void copilot(Ports& ports, const std::filesystem::path& gh, double now, std::function<void(UsageOutcome)> done);

}  // namespace nimbril::RemoteUsage
