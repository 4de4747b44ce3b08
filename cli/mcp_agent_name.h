#pragma once
// How the MCP server names the agent it serves, from the client information of initialize.

#include <string>
#include <string_view>

namespace nimbril::vesk {

inline constexpr std::string_view kUnnamedAgent = "Agent";

// "Claude Code", "Codex", "Cursor" or "Claude" for the agents we know; otherwise the title or the
// name clipped to 30; "Agent" when both are blank.
std::string nameOfClient(std::string_view name, std::string_view title);

// The card icon for an agent's name.
std::string agentIcon(std::string_view agent);

}  // namespace nimbril::vesk
