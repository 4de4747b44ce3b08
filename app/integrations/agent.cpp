#include "app/integrations/agent.h"

namespace nimbril {

namespace {

constexpr std::array<AgentInfo, 3> kInfos{{
    {"claudeCode", "Claude Code", "claude-code", "claude", "dev.nimbril.claude-code", "terminal.fill"},
    {"codex", "Codex", "codex", "codex", "dev.nimbril.codex", "chevron.left.forwardslash.chevron.right"},
    {"cursor", "Cursor", "cursor", "cursor", "dev.nimbril.cursor", "cursorarrow.rays"},
}};

}  // namespace

const AgentInfo& agentInfo(Agent agent) { return kInfos[static_cast<std::size_t>(agent)]; }

std::optional<Agent> agentFromRawValue(std::string_view rawValue) {
    for (Agent agent : kAllAgents)
        if (agentInfo(agent).rawValue == rawValue) return agent;
    return std::nullopt;
}

}  // namespace nimbril
