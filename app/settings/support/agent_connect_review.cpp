#include "app/settings/support/agent_connect_review.h"

namespace nimbril {

AgentConnectReview AgentConnectReview::of(Agent agent, Purpose purpose, Result<PlannedChange, IntegrationError> result,
                                          bool isUpdate) {
    AgentConnectReview made{agent, purpose, std::move(result), isUpdate, {}, {}};
    if (!made.result.ok()) return made;
    const auto reviewed = [](const PlannedChange& change) {
        File file{change.configPath, change.backupPath, change.runs, true, {}};
        file.comparedByLine = LineDiff::comparesLineByLine(change.before, change.after);
        if (file.comparedByLine) file.items = LineDiff::renderItems(LineDiff::compute(change.before, change.after), 2);
        return file;
    };
    made.files.push_back(reviewed(made.result.value()));
    for (const PlannedChange& also : made.result.value().alongside) made.files.push_back(reviewed(also));
    made.diffItems = made.files.front().items;
    return made;
}

AgentConnectReview AgentConnectReview::review(Agent agent, const AgentDirectory& directory) {
    auto planned = directory.plannedChange(agent);
    const bool isUpdate = directory.status(agent).kind == IntegrationStatus::Kind::outdated;
    return of(agent, Purpose::sessions, std::move(planned), isUpdate);
}

AgentConnectReview AgentConnectReview::questions(Agent agent, const AgentQuestionDirectory& directory) {
    auto planned = directory.plannedChange(agent);
    const bool isUpdate = directory.status(agent).kind == IntegrationStatus::Kind::outdated;
    return of(agent, Purpose::questions, std::move(planned), isUpdate);
}

std::string AgentConnectReview::id() const {
    return std::string(agentInfo(agent).rawValue) + "." + std::string(rawValue(purpose));
}

std::string AgentConnectReview::title() const {
    const std::string name(agentInfo(agent).displayName);
    if (purpose == Purpose::questions) return "Let " + name + " Ask You";
    return (isUpdate ? "Reconnect " : "Connect ") + name;
}

std::optional<std::string> AgentConnectReview::unexpectedErrorMessage() const {
    if (result.ok()) return std::nullopt;
    if (result.error().kind == IntegrationError::Kind::notYetAvailable) return std::nullopt;
    return result.error().description();
}

std::string_view rawValue(AgentConnectReview::Purpose purpose) {
    return purpose == AgentConnectReview::Purpose::questions ? "questions" : "sessions";
}

std::string_view connectionExplanation(AgentConnectReview::Purpose purpose, Agent agent) {
    if (purpose == AgentConnectReview::Purpose::sessions) {
        switch (agent) {
            case Agent::claudeCode:
                return "Adds Nimbril hooks to ~/.claude/settings.json so sessions show up live, and permission "
                       "prompts can be answered from the notch. A backup of the file is kept before any change.";
            case Agent::codex:
                return "Adds Nimbril hooks to ~/.codex/hooks.json (and a notify line in config.toml, unless another "
                       "tool already has one) so sessions show up live. A backup is kept before any change.";
            case Agent::cursor:
                return "Adds Nimbril hooks to ~/.cursor/hooks.json so sessions show up live. Nimbril only watches: "
                       "Cursor still asks for permissions itself. A backup is kept before any change.";
        }
    }
    switch (agent) {
        case Agent::claudeCode:
            return "Adds Nimbril\u2019s MCP server to Claude Code with its own claude mcp add, and allows the "
                   "server\u2019s tools in ~/.claude/settings.json so asking never waits on a prompt in the terminal. "
                   "A backup of the file is kept before any change.";
        case Agent::codex:
            return "Adds Nimbril\u2019s MCP server to ~/.codex/config.toml, with time for a question to be answered. "
                   "A backup is kept before any change.";
        case Agent::cursor:
            return "Adds Nimbril\u2019s MCP server to ~/.cursor/mcp.json. A backup is kept before any change.";
    }
    return {};
}

std::string_view agentSymbol(Agent agent) { return agentInfo(agent).symbol; }

}  // namespace nimbril
