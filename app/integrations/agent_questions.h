#pragma once

#include "app/integrations/agent_config_files.h"
#include "app/integrations/agent_paths.h"
#include "app/integrations/integration_status.h"
#include "app/integrations/planned_change.h"
#include "app/platform/process/process_runner.h"
#include "app/integrations/vesk_command.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace nimbril {

// Runs Claude Code's command line with these arguments and reports once.
using ClaudeRun =
    std::function<void(std::vector<std::string> arguments, std::function<void(IntegrationResult<void>)> done)>;

// Registers `vesk mcp` as the tool server "nimbril" with the coding agents, so they can ask
// the person questions in the notch: Claude Code through its own command line (plus the
// permission entry in settings.json), Codex through its config.toml table, Cursor through
// mcp.json. Lives on the main thread; only Claude Code's command runs elsewhere.
class AgentQuestions {
public:
    static constexpr std::string_view kServerName = "nimbril";
    static constexpr std::string_view kPermission = "mcp__nimbril";

    AgentQuestions(AgentPaths paths, VeskCommand& command, ClaudeRun runClaude);
    ~AgentQuestions();

    IntegrationStatus status(Agent agent) const;
    void refresh();
    // The change that registers the server; reads, never writes.
    IntegrationResult<PlannedChange> plannedChange(Agent agent) const;
    // Refuses, doing nothing, when the file no longer reads as reviewed; else installs the tool's
    // copy, then writes the reviewed change (for Claude Code after its command registered the
    // server). Reports once, after the status was recomputed.
    void connect(Agent agent, PlannedChange reviewed, std::function<void(IntegrationResult<void>)> done);
    void disconnect(Agent agent, std::function<void(IntegrationResult<void>)> done);

    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

    // Pure edits, public for tests.
    static ConfigJson claudeSettings(ConfigJson settings, bool allowing);
    static ConfigJson cursorConfig(ConfigJson config, const std::optional<std::string>& commandPath);
    // "claude mcp add --scope user nimbril -- '<copy>' mcp", as the review shows it.
    static std::string addCommandReview(const std::string& copyPath);
    static std::vector<std::string> addArguments(const std::string& copyPath);
    static std::vector<std::string> removeArguments();

private:
    struct ClaudeServer {
        std::optional<std::string> command;
        std::optional<std::vector<std::string>> arguments;
    };
    std::optional<ClaudeServer> claudeServer() const;
    IntegrationStatus computeStatus(Agent agent) const;
    IntegrationResult<PlannedChange> plan(Agent agent, bool enable) const;
    std::filesystem::path configFile(Agent agent) const;
    std::string copyPath() const { return m_command.copy().string(); }
    void finish(Agent agent, IntegrationResult<void> failure, const std::function<void(IntegrationResult<void>)>& done);
    // Runs Claude Code's command, then `next` unless the run failed or this object is gone.
    void runThen(std::vector<std::string> arguments, Agent agent, std::function<void(IntegrationResult<void>)> done,
                 std::function<void()> next);

    AgentPaths m_paths;
    VeskCommand& m_command;
    ClaudeRun m_runClaude;
    AgentConfigFiles m_files;
    std::map<Agent, IntegrationStatus> m_statuses;
    std::function<void()> m_onChanged;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The default runner: finds Claude Code's command and runs it from the home folder with an
// argument vector and a time limit; a failed run carries its trimmed output.
ClaudeRun claudeCommandRunner(ProcessRunner& runner, Environment environment);

}  // namespace nimbril
