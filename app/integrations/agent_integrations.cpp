#include "app/integrations/agent_integrations.h"

#include "app/base/utf8.h"

#include "app/integrations/hook_config.h"
#include "app/platform/files/atomic_file.h"

namespace nimbril {
namespace fs = std::filesystem;

namespace {

// The agents run the helper as this user; nobody else needs to.
constexpr unsigned kExecutableMode = 0700;

}  // namespace

bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string couldNotReadMessage(const fs::path& file, const IntegrationError& error) {
    return "couldn\u2019t read " + file.filename().string() + ": " + error.description();
}

IntegrationResult<std::string> readExistingText(const fs::path& file) {
    if (!pathExists(file)) return std::string();
    std::string text;
    if (!readWholeFile(file, text) || !isValidUtf8(text))
        return IntegrationError::other("Could not read " + file.string() + " as UTF-8 text, so it was left as it is.");
    return text;
}

AgentIntegrations::AgentIntegrations(AgentPaths paths, const Clock& clock, std::optional<fs::path> helperSource)
    : m_paths(std::move(paths)),
      m_clock(clock),
      m_helperSource(helperSource.value_or(fs::path(kHelperNotBundled))),
      m_files(m_paths.supportDir),
      m_entries(m_paths.helperPath()) {
    refresh();
}

IntegrationStatus AgentIntegrations::status(Agent agent) const {
    auto found = m_statuses.find(agent);
    return found == m_statuses.end() ? IntegrationStatus::notInstalled() : found->second;
}

void AgentIntegrations::refresh() {
    for (Agent agent : kAllAgents) updateStatus(agent);
}

void AgentIntegrations::updateStatus(Agent agent) {
    m_statuses[agent] = computeStatus(agent);
    if (m_onChanged) m_onChanged();
    m_listeners.deliver();
}

fs::path AgentIntegrations::hookFile(Agent agent) const {
    return m_paths.agentFolder(agent) / (agent == Agent::claudeCode ? "settings.json" : "hooks.json");
}

IntegrationStatus AgentIntegrations::computeStatus(Agent agent) const {
    if (!pathExists(m_paths.agentFolder(agent))) return IntegrationStatus::notInstalled();
    const fs::path file = hookFile(agent);
    auto root = m_files.readJsonObject(file);
    if (!root) return IntegrationStatus::error(couldNotReadMessage(file, root.error()));
    if (agent == Agent::cursor) return cursorEntriesStatus(*root, m_entries);
    return hookGroupsStatus(*root, m_entries, agent);
}

IntegrationResult<PlannedChange> AgentIntegrations::plannedChange(Agent agent) const {
    if (!pathExists(m_paths.agentFolder(agent))) return IntegrationError::agentNotInstalled(agent);
    auto change = plan(agent, true);
    if (!change || agent != Agent::codex) return change;
    auto notify = plannedCodexNotify();
    if (!notify) return notify.error();
    // A config.toml that needs no line is still what the plan was made over.
    (notify->after == notify->before ? change->kept : change->alongside).push_back(std::move(notify.value()));
    return change;
}

IntegrationResult<PlannedChange> AgentIntegrations::plannedCodexNotify() const {
    const fs::path file = m_paths.codexDir / "config.toml";
    auto text = readExistingText(file);
    if (!text) return text.error();
    PlannedChange change;
    change.agent = Agent::codex;
    change.configPath = file.string();
    change.after = mergedCodexNotify(*text, m_entries, true);
    change.before = std::move(text.value());
    change.backupPath = m_files.backupPath(file, std::string(agentInfo(Agent::codex).rawValue));
    return change;
}

IntegrationResult<PlannedChange> AgentIntegrations::plan(Agent agent, bool enable) const {
    const fs::path file = hookFile(agent);
    const std::string text = readTextOrEmpty(file);
    auto root = m_files.readJsonObject(file);
    if (!root) return root.error();
    PlannedChange change;
    change.agent = agent;
    change.configPath = file.string();
    if (!text.empty()) {
        auto before = canonicalJsonText(*root);
        if (!before) return before.error();
        change.before = std::move(before.value());
    }
    ConfigJson merged = agent == Agent::cursor
                            ? mergedCursorRoot(std::move(root.value()), m_entries, enable)
                            : mergedHookGroupsRoot(std::move(root.value()), m_entries, agent, enable);
    auto after = canonicalJsonText(merged);
    if (!after) return after.error();
    change.after = std::move(after.value());
    change.backupPath = m_files.backupPath(file, std::string(agentInfo(agent).rawValue));
    return change;
}

IntegrationResult<void> AgentIntegrations::connect(Agent agent, const PlannedChange& reviewed) {
    IntegrationResult<void> failure = applyReviewed(reviewed);
    updateStatus(agent);
    return failure;
}

IntegrationResult<void> AgentIntegrations::applyReviewed(const PlannedChange& reviewed) const {
    // The hook file is JSON; what is reviewed beside it is written as reviewed, byte for byte
    // (TOML is no JSON).
    std::vector<ReviewedFile> writes{{reviewed, true}};
    for (const PlannedChange& also : reviewed.alongside) writes.push_back({also, false});
    std::vector<ReviewedFile> read(writes);
    for (const PlannedChange& kept : reviewed.kept) read.push_back({kept, false});
    // Nothing is written, the helper included, unless every file still reads as reviewed.
    if (auto failure = m_files.checkAllUnchanged(read); !failure.ok()) return failure;
    if (auto failure = installHelperScript(); !failure.ok()) return failure;
    // A file connecting looks at but leaves as it is (the person's own notify program, or ours
    // already there) is still backed up once, as every file it looks at is.
    for (const PlannedChange& kept : reviewed.kept)
        if (kept.backupPath)
            if (auto failure = m_files.backupIfNeeded(kept.configPath, std::string(agentInfo(kept.agent).rawValue));
                !failure.ok())
                return failure;
    return m_files.writeTogether(writes);
}

IntegrationResult<void> AgentIntegrations::connect(Agent agent) {
    auto change = plannedChange(agent);
    if (!change) return change.error();
    return connect(agent, *change);
}

IntegrationResult<void> AgentIntegrations::disconnect(Agent agent) {
    IntegrationResult<void> failure;
    if (pathExists(hookFile(agent))) {
        auto change = plan(agent, false);
        failure = change ? m_files.apply(*change, true) : IntegrationResult<void>(change.error());
    }
    if (failure.ok() && agent == Agent::codex) failure = mergeCodexNotify(false);
    updateStatus(agent);
    return failure;
}

IntegrationResult<void> AgentIntegrations::mergeCodexNotify(bool enable) const {
    const fs::path file = m_paths.codexDir / "config.toml";
    if (!enable && !pathExists(file)) return IntegrationResult<void>::success();
    if (auto failure = m_files.backupIfNeeded(file, std::string(agentInfo(Agent::codex).rawValue)); !failure.ok())
        return failure;
    auto text = readExistingText(file);
    if (!text) return text.error();
    return m_files.write(mergedCodexNotify(*text, m_entries, enable), file);
}

void AgentIntegrations::recordHookEvent(std::string_view extensionId) {
    for (Agent agent : kAllAgents) {
        if (agentInfo(agent).extensionId != extensionId) continue;
        m_lastEventAt[agent] = m_clock.now();
        if (m_onChanged) m_onChanged();
        m_listeners.deliver();
        return;
    }
}

IntegrationResult<void> AgentIntegrations::installHelperScript() const {
    std::error_code ec;
    if (!fs::is_regular_file(m_helperSource, ec)) return IntegrationError::helperScriptMissing();
    const fs::path destination = m_paths.helperPath();
    if (auto failure = createOwnFolders(m_paths.supportDir, destination.parent_path()); !failure.ok()) return failure;
    std::string bytes;
    if (!readWholeFile(m_helperSource, bytes))
        return IntegrationError::other("Could not read the hook helper at " + m_helperSource.string() + ".");
    if (auto written = writeFileAtomically(destination, bytes, kExecutableMode); !written.ok())
        return IntegrationError::other(written.error());
    return IntegrationResult<void>::success();
}

}  // namespace nimbril
