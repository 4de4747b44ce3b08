#include "app/settings/support/settings_gallery_fixtures.h"

#include "app/shell/feedback_diagnostics.h"

namespace nimbril {
namespace {

template <class Map>
IntegrationStatus statusIn(const Map& statuses, Agent agent) {
    const auto found = statuses.find(agent);
    return found == statuses.end() ? IntegrationStatus::notInstalled() : found->second;
}

template <class Map>
IntegrationResult<PlannedChange> planIn(const Map& plans, Agent agent) {
    const auto found = plans.find(agent);
    if (found == plans.end()) return IntegrationError::notYetAvailable(agent);
    return found->second;
}

const char* kClaudeBefore = R"json({
  "model": "claude-opus-4-6",
  "permissions": {
    "allow": [
      "Bash(npm run *)"
    ]
  }
})json";

const char* kClaudeAfter = R"json({
  "model": "claude-opus-4-6",
  "permissions": {
    "allow": [
      "Bash(npm run *)"
    ]
  },
  "hooks": {
    "SessionStart": [
      {
        "hooks": [
          {
            "type": "command",
            "command": "'/usr/share/nimbril/bin/nimbril-hook' claude-code dev.nimbril.claude-code 0 claude"
          }
        ]
      }
    ],
    "Notification": [
      {
        "hooks": [
          {
            "type": "command",
            "command": "'/usr/share/nimbril/bin/nimbril-hook' claude-code dev.nimbril.claude-code 0 claude"
          }
        ]
      }
    ]
  }
})json";

const char* kQuestionsAfter = R"json({
  "model": "claude-opus-4-6",
  "permissions": {
    "allow": [
      "Bash(npm run *)",
      "mcp__nimbril"
    ]
  }
})json";

constexpr const char* kSettingsPath = "~/.claude/settings.json";
constexpr const char* kBackupPath = "~/.local/share/Nimbril/backups/claudeCode/settings.json";

}  // namespace

IntegrationStatus FixtureAgentDirectory::status(Agent agent) const { return statusIn(statuses, agent); }

std::optional<double> FixtureAgentDirectory::lastEventAt(Agent agent) const {
    const auto found = lastEvents.find(agent);
    if (found == lastEvents.end()) return std::nullopt;
    return found->second;
}

IntegrationResult<PlannedChange> FixtureAgentDirectory::plannedChange(Agent agent) const {
    return planIn(plans, agent);
}

IntegrationResult<void> FixtureAgentDirectory::connect(Agent agent) {
    statuses[agent] = IntegrationStatus::connected();
    if (m_onChanged) m_onChanged();
    return IntegrationResult<void>::success();
}

IntegrationResult<void> FixtureAgentDirectory::disconnect(Agent agent) {
    statuses[agent] = IntegrationStatus::disconnected();
    if (m_onChanged) m_onChanged();
    return IntegrationResult<void>::success();
}

IntegrationStatus FixtureAgentQuestionDirectory::status(Agent agent) const { return statusIn(statuses, agent); }

IntegrationResult<PlannedChange> FixtureAgentQuestionDirectory::plannedChange(Agent agent) const {
    return planIn(plans, agent);
}

void FixtureAgentQuestionDirectory::connect(Agent agent, PlannedChange, Done done) {
    statuses[agent] = IntegrationStatus::connected();
    if (m_onChanged) m_onChanged();
    done(IntegrationResult<void>::success());
}

void FixtureAgentQuestionDirectory::disconnect(Agent agent, Done done) {
    statuses[agent] = IntegrationStatus::disconnected();
    if (m_onChanged) m_onChanged();
    done(IntegrationResult<void>::success());
}

VeskCommandResult<std::filesystem::path> FixtureVeskCommandDirectory::installCopy() {
    return std::filesystem::path("/home/you/.local/share/Nimbril/bin/vesk");
}

void FixtureVeskCommandDirectory::linkOntoPath(Done done) {
    current = {VeskCommandStatus::Kind::linked, {}};
    if (m_onChanged) m_onChanged();
    done(VeskCommandResult<void>::success());
}

void FixtureVeskCommandDirectory::unlinkFromPath(Done done) {
    current = {VeskCommandStatus::Kind::notLinked, {}};
    if (m_onChanged) m_onChanged();
    done(VeskCommandResult<void>::success());
}

void SettingsGalleryFixtures::fillAgents(FixtureAgentDirectory& agents, FixtureAgentQuestionDirectory& questions,
                                         double now, bool awaitingEvent) {
    agents.statuses = {{Agent::claudeCode, IntegrationStatus::connected()},
                       {Agent::codex, IntegrationStatus::disconnected()},
                       {Agent::cursor, IntegrationStatus::error("Couldn\u2019t find ~/.cursor")}};
    agents.lastEvents.clear();
    if (!awaitingEvent) agents.lastEvents = {{Agent::claudeCode, now - 132}};
    // Only Claude Code has a plan: asking for another agent's says it is not available yet.
    agents.plans = {{Agent::claudeCode, PlannedChange{Agent::claudeCode, kSettingsPath, kClaudeBefore, kClaudeAfter,
                                                      kBackupPath, std::nullopt}}};
    questions.statuses = {{Agent::claudeCode, IntegrationStatus::connected()},
                          {Agent::codex, IntegrationStatus::outdated()},
                          {Agent::cursor, IntegrationStatus::notInstalled()}};
    questions.plans = {
        {Agent::claudeCode, PlannedChange{Agent::claudeCode, kSettingsPath, kClaudeBefore, kQuestionsAfter, kBackupPath,
                                          "claude mcp add --scope user nimbril -- "
                                          "'~/.local/share/Nimbril/bin/vesk' mcp"}}};
}

std::string SettingsGalleryFixtures::feedbackDetails() {
    FeedbackDiagnostics::Inputs inputs;
    inputs.app = "0.1.0 (1)";
    inputs.system = "Debian GNU/Linux 12 (bookworm)";
    inputs.computer = "Desk 9000";
    inputs.placed = {"calendar", "claude-code", "pip", "stripe", "usage"};
    inputs.tools = {"nimbril.all-tools", "color", "json"};
    inputs.extensions = {"dev.nimbril.claude-code 0.1.0 on", "dev.nimbril.stripe 0.1.0 on"};
    return FeedbackDiagnostics::text(
        inputs, {"10:41:02 info [runtime] loaded dev.nimbril.stripe", "10:41:03 notice [layout] saved"}, std::nullopt,
        "");
}

}  // namespace nimbril
