#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/settings/support/agent_directories.h"
#include "app/settings/support/vesk_command_directory.h"

namespace nimbril {

// The gallery's agents: fixed statuses, event times and sample plans; connecting and
// disconnecting change only the statuses in memory.
class FixtureAgentDirectory final : public AgentDirectory {
public:
    std::map<Agent, IntegrationStatus> statuses;
    std::map<Agent, double> lastEvents;
    std::map<Agent, Result<PlannedChange, IntegrationError>> plans;

    IntegrationStatus status(Agent agent) const override;
    std::optional<double> lastEventAt(Agent agent) const override;
    void refresh() override {}
    IntegrationResult<PlannedChange> plannedChange(Agent agent) const override;
    IntegrationResult<void> connect(Agent agent, const PlannedChange&) override { return connect(agent); }
    IntegrationResult<void> connect(Agent agent) override;
    IntegrationResult<void> disconnect(Agent agent) override;
    void setOnChanged(std::function<void()> onChanged) override { m_onChanged = std::move(onChanged); }

private:
    std::function<void()> m_onChanged;
};

class FixtureAgentQuestionDirectory final : public AgentQuestionDirectory {
public:
    std::map<Agent, IntegrationStatus> statuses;
    std::map<Agent, Result<PlannedChange, IntegrationError>> plans;

    IntegrationStatus status(Agent agent) const override;
    void refresh() override {}
    IntegrationResult<PlannedChange> plannedChange(Agent agent) const override;
    void connect(Agent agent, PlannedChange, Done done) override;
    void disconnect(Agent agent, Done done) override;
    void setOnChanged(std::function<void()> onChanged) override { m_onChanged = std::move(onChanged); }

private:
    std::function<void()> m_onChanged;
};

class FixtureVeskCommandDirectory final : public VeskCommandDirectory {
public:
    VeskCommandStatus current{VeskCommandStatus::Kind::notLinked, {}};
    std::filesystem::path linkPath = "/home/you/.local/bin/vesk";

    VeskCommandStatus status() const override { return current; }
    std::filesystem::path link() const override { return linkPath; }
    bool linkFolderOnSearchPath() const override { return true; }
    void refresh() override {}
    VeskCommandResult<std::filesystem::path> installCopy() override;
    void linkOntoPath(Done done) override;
    void unlinkFromPath(Done done) override;
    void setOnStatusChanged(std::function<void()> onChanged) override { m_onChanged = std::move(onChanged); }

private:
    std::function<void()> m_onChanged;
};

// The gallery's samples, `now` the moment its health lines read from.
namespace SettingsGalleryFixtures {
// The hooks: Claude Code connected with an event 132 s before `now` (none when
// `awaitingEvent`), Codex disconnected, Cursor failing to find its folder; only Claude Code has a
// plan. The questions: Claude Code connected with its plan, Codex outdated, Cursor not installed.
// An agent without a plan is not available yet.
void fillAgents(FixtureAgentDirectory& agents, FixtureAgentQuestionDirectory& questions, double now,
                bool awaitingEvent);
// The Feedback pane's fixed diagnostics text, as the gatherer would write it on this system.
std::string feedbackDetails();
}  // namespace SettingsGalleryFixtures

}  // namespace nimbril
