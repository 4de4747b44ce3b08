#include "app/integrations/agent_questions.h"

#include "app/integrations/agent_integrations.h"
#include "app/integrations/codex_server_table.h"
#include "app/integrations/hook_registrations.h"
#include "app/integrations/agent_cli.h"

#include <algorithm>

namespace nimbril {
namespace fs = std::filesystem;

namespace {

// Claude Code's own command may start slowly, but a hung one must not keep a connect open.
constexpr double kClaudeTimeLimitSeconds = 120;

fs::path withoutTrailingSlash(fs::path folder) {
    if (!folder.has_filename() && folder.has_parent_path()) folder = folder.parent_path();
    return folder;
}

std::vector<std::string> expectedCodexLines(const std::string& copyPath) {
    std::vector<std::string> lines;
    const std::string table = codexConfig("", copyPath);
    std::size_t start = 0;
    bool first = true;
    while (start < table.size()) {
        auto feed = table.find('\n', start);
        std::string line = table.substr(start, feed - start);
        start = feed == std::string::npos ? table.size() : feed + 1;
        if (first) {
            first = false;
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

bool isStringArray(const ConfigJson& value) {
    if (!value.is_array()) return false;
    for (const auto& element : value)
        if (!element.is_string()) return false;
    return true;
}

}  // namespace

AgentQuestions::AgentQuestions(AgentPaths paths, VeskCommand& command, ClaudeRun runClaude)
    : m_paths(std::move(paths)), m_command(command), m_runClaude(std::move(runClaude)), m_files(m_paths.supportDir) {
    refresh();
}

AgentQuestions::~AgentQuestions() { *m_alive = false; }

IntegrationStatus AgentQuestions::status(Agent agent) const {
    auto found = m_statuses.find(agent);
    return found == m_statuses.end() ? IntegrationStatus::notInstalled() : found->second;
}

void AgentQuestions::refresh() {
    for (Agent agent : kAllAgents) {
        m_statuses[agent] = computeStatus(agent);
        if (m_onChanged) m_onChanged();
    }
}

fs::path AgentQuestions::configFile(Agent agent) const {
    switch (agent) {
        case Agent::claudeCode:
            return m_paths.claudeDir / "settings.json";
        case Agent::codex:
            return m_paths.codexDir / "config.toml";
        case Agent::cursor:
            return m_paths.cursorDir / "mcp.json";
    }
    return {};
}

std::optional<AgentQuestions::ClaudeServer> AgentQuestions::claudeServer() const {
    const fs::path file = withoutTrailingSlash(m_paths.claudeDir).parent_path() / ".claude.json";
    auto root = m_files.readJsonObject(file);
    if (!root) return std::nullopt;
    auto servers = root->find("mcpServers");
    if (servers == root->end() || !servers->is_object()) return std::nullopt;
    auto entry = servers->find(std::string(kServerName));
    if (entry == servers->end() || !entry->is_object()) return std::nullopt;
    ClaudeServer server;
    if (auto command = entry->find("command"); command != entry->end() && command->is_string())
        server.command = command->get<std::string>();
    if (auto arguments = entry->find("args"); arguments != entry->end() && isStringArray(*arguments))
        server.arguments = arguments->get<std::vector<std::string>>();
    return server;
}

IntegrationStatus AgentQuestions::computeStatus(Agent agent) const {
    if (!pathExists(m_paths.agentFolder(agent))) return IntegrationStatus::notInstalled();
    const std::string path = copyPath();
    const std::vector<std::string> mcpArguments{"mcp"};
    switch (agent) {
        case Agent::claudeCode: {
            auto server = claudeServer();
            if (!server) return IntegrationStatus::disconnected();
            auto settings = m_files.readJsonObject(configFile(agent));
            if (!settings) return IntegrationStatus::error(couldNotReadMessage(configFile(agent), settings.error()));
            bool allowed = false;
            if (auto permissions = settings->find("permissions");
                permissions != settings->end() && permissions->is_object())
                if (auto allow = permissions->find("allow"); allow != permissions->end() && allow->is_array())
                    for (const auto& entry : *allow) allowed = allowed || entry == kPermission;
            const bool current = server->command == path && server->arguments == mcpArguments;
            return current && allowed ? IntegrationStatus::connected() : IntegrationStatus::outdated();
        }
        case Agent::codex: {
            auto present = codexServerLines(readTextOrEmpty(configFile(agent)));
            if (!present) return IntegrationStatus::disconnected();
            for (const std::string& line : expectedCodexLines(path))
                if (std::find(present->begin(), present->end(), line) == present->end())
                    return IntegrationStatus::outdated();
            return IntegrationStatus::connected();
        }
        case Agent::cursor: {
            auto config = m_files.readJsonObject(configFile(agent));
            if (!config) return IntegrationStatus::error(couldNotReadMessage(configFile(agent), config.error()));
            auto servers = config->find("mcpServers");
            if (servers == config->end() || !servers->is_object()) return IntegrationStatus::disconnected();
            auto entry = servers->find(std::string(kServerName));
            if (entry == servers->end() || !entry->is_object()) return IntegrationStatus::disconnected();
            auto command = entry->find("command");
            auto arguments = entry->find("args");
            const bool current = command != entry->end() && *command == path && arguments != entry->end() &&
                                 *arguments == ConfigJson(mcpArguments);
            return current ? IntegrationStatus::connected() : IntegrationStatus::outdated();
        }
    }
    return IntegrationStatus::notInstalled();
}

IntegrationResult<PlannedChange> AgentQuestions::plannedChange(Agent agent) const { return plan(agent, true); }

IntegrationResult<PlannedChange> AgentQuestions::plan(Agent agent, bool enable) const {
    if (!pathExists(m_paths.agentFolder(agent))) return IntegrationError::agentNotInstalled(agent);
    const fs::path file = configFile(agent);
    PlannedChange change;
    change.agent = agent;
    change.configPath = file.string();
    change.backupPath = m_files.backupPath(file, std::string(agentInfo(agent).rawValue));
    const std::optional<std::string> server = enable ? std::optional(copyPath()) : std::nullopt;
    if (agent == Agent::codex) {
        // A file that exists but cannot be read as text is refused rather than rebuilt from nothing.
        auto text = readExistingText(file);
        if (!text) return text.error();
        change.before = *text;
        change.after = codexConfig(*text, server);
        return change;
    }
    auto root = m_files.readJsonObject(file);
    if (!root) return root.error();
    if (!readTextOrEmpty(file).empty()) {
        auto before = canonicalJsonText(*root);
        if (!before) return before.error();
        change.before = std::move(before.value());
    }
    ConfigJson edited = agent == Agent::claudeCode ? claudeSettings(std::move(root.value()), enable)
                                                   : cursorConfig(std::move(root.value()), server);
    auto after = canonicalJsonText(edited);
    if (!after) return after.error();
    change.after = std::move(after.value());
    if (agent == Agent::claudeCode && enable) change.runs = addCommandReview(copyPath());
    return change;
}

void AgentQuestions::finish(Agent agent, IntegrationResult<void> failure,
                            const std::function<void(IntegrationResult<void>)>& done) {
    m_statuses[agent] = computeStatus(agent);
    if (m_onChanged) m_onChanged();
    if (done) done(std::move(failure));
}

void AgentQuestions::runThen(std::vector<std::string> arguments, Agent agent,
                             std::function<void(IntegrationResult<void>)> done, std::function<void()> next) {
    std::weak_ptr<bool> alive = m_alive;
    m_runClaude(std::move(arguments),
                [this, alive, agent, done = std::move(done), next = std::move(next)](IntegrationResult<void> failure) {
                    if (alive.expired()) return;
                    if (!failure.ok()) return finish(agent, std::move(failure), done);
                    next();
                });
}

void AgentQuestions::connect(Agent agent, PlannedChange reviewed, std::function<void(IntegrationResult<void>)> done) {
    // Codex's config.toml is compared byte for byte, the JSON files as canonical texts. Nothing is
    // written, the tool's copy included, and for Claude Code no command runs, unless the file
    // still reads as reviewed.
    const bool canonical = agent != Agent::codex;
    if (auto changed = m_files.checkUnchanged(reviewed, canonical); !changed.ok())
        return finish(agent, std::move(changed), done);
    auto installed = m_command.installCopy();
    if (!installed.ok()) return finish(agent, IntegrationError::other(installed.error().description()), done);
    if (agent != Agent::claudeCode) return finish(agent, m_files.apply(reviewed, canonical), done);

    const std::string copy = installed->string();
    auto addThenWrite = [this, agent, copy, reviewed, done] {
        runThen(addArguments(copy), agent, done,
                [this, agent, reviewed, done] { finish(agent, m_files.apply(reviewed, true), done); });
    };
    if (claudeServer())
        runThen(removeArguments(), agent, done, addThenWrite);
    else
        addThenWrite();
}

void AgentQuestions::disconnect(Agent agent, std::function<void(IntegrationResult<void>)> done) {
    auto removeEntry = [this, agent, done] {
        const fs::path file = configFile(agent);
        if (!pathExists(file)) return finish(agent, IntegrationResult<void>::success(), done);
        auto change = plan(agent, false);
        if (!change) return finish(agent, change.error(), done);
        finish(agent, m_files.apply(*change, agent != Agent::codex), done);
    };
    if (agent == Agent::claudeCode && claudeServer())
        runThen(removeArguments(), agent, done, removeEntry);
    else
        removeEntry();
}

ConfigJson AgentQuestions::claudeSettings(ConfigJson settings, bool allowing) {
    ConfigJson permissions = ConfigJson::object();
    if (auto found = settings.find("permissions"); found != settings.end() && found->is_object()) permissions = *found;
    ConfigJson allow = ConfigJson::array();
    if (auto found = permissions.find("allow"); found != permissions.end() && found->is_array()) allow = *found;
    ConfigJson kept = ConfigJson::array();
    for (auto& entry : allow)
        if (entry != kPermission) kept.push_back(std::move(entry));
    if (allowing) kept.push_back(std::string(kPermission));
    if (kept.empty())
        permissions.erase("allow");
    else
        permissions["allow"] = std::move(kept);
    if (permissions.empty())
        settings.erase("permissions");
    else
        settings["permissions"] = std::move(permissions);
    return settings;
}

ConfigJson AgentQuestions::cursorConfig(ConfigJson config, const std::optional<std::string>& commandPath) {
    ConfigJson servers = ConfigJson::object();
    if (auto found = config.find("mcpServers"); found != config.end() && found->is_object()) servers = *found;
    if (commandPath)
        servers[std::string(kServerName)] = {{"command", *commandPath}, {"args", ConfigJson::array({"mcp"})}};
    else
        servers.erase(std::string(kServerName));
    if (servers.empty())
        config.erase("mcpServers");
    else
        config["mcpServers"] = std::move(servers);
    return config;
}

std::string AgentQuestions::addCommandReview(const std::string& copyPath) {
    return "claude mcp add --scope user nimbril -- " + shellQuoted(copyPath) + " mcp";
}

std::vector<std::string> AgentQuestions::addArguments(const std::string& copyPath) {
    return {"mcp", "add", "--scope", "user", std::string(kServerName), "--", copyPath, "mcp"};
}

std::vector<std::string> AgentQuestions::removeArguments() {
    return {"mcp", "remove", "--scope", "user", std::string(kServerName)};
}

ClaudeRun claudeCommandRunner(ProcessRunner& runner, Environment environment) {
    return [&runner, environment = std::move(environment)](std::vector<std::string> arguments,
                                                           std::function<void(IntegrationResult<void>)> done) {
        const fs::path home = homeFolder(environment);
        auto executable = AgentCLI::locate(UsageProvider::claude, home);
        if (!executable) return done(IntegrationError::cliNotFound(Agent::claudeCode));
        ProcessRequest request;
        request.program = executable->string();
        request.arguments = std::move(arguments);
        request.workingFolder = home;
        request.environment = AgentCLI::environment(*executable, home, environment);
        request.timeLimitSeconds = kClaudeTimeLimitSeconds;
        request.mergeOutput = true;
        runner.start(std::move(request), [done](ProcessOutcome outcome) {
            using Kind = ProcessOutcome::Kind;
            if (outcome.kind == Kind::exited && outcome.exitCode == 0) return done(IntegrationResult<void>::success());
            if (outcome.kind == Kind::failedToStart) return done(IntegrationError::other(outcome.startError));
            // A run that timed out or was stopped at quit reads "The command didn’t finish."
            const bool ended = outcome.kind == Kind::exited || outcome.kind == Kind::crashed;
            done(IntegrationError::cliFailed(ended ? trimmedOutput(outcome.output) : std::string()));
        });
    };
}

}  // namespace nimbril
