#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nimbril {

// The coding agents the bridge connects to, in the order every list and refresh uses.
enum class Agent { claudeCode, codex, cursor };

inline constexpr std::array<Agent, 3> kAllAgents{Agent::claudeCode, Agent::codex, Agent::cursor};

// Fixed names of one agent: its raw value names its backup folder and keys per-agent maps.
struct AgentInfo {
    std::string_view rawValue;
    std::string_view displayName;
    std::string_view hookSlug;
    std::string_view shortName;
    std::string_view extensionId;
    // The symbol its rows and reviews show.
    std::string_view symbol;
};

const AgentInfo& agentInfo(Agent agent);
// Exact, case-sensitive match of a raw value ("claudeCode", "codex", "cursor").
std::optional<Agent> agentFromRawValue(std::string_view rawValue);

}  // namespace nimbril
