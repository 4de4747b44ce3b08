#pragma once

#include "app/integrations/agent_config_files.h"
#include "app/integrations/agent_paths.h"
#include "app/integrations/hook_registrations.h"
#include "app/integrations/integration_status.h"
#include "app/integrations/planned_change.h"
#include "app/platform/clock.h"
#include "app/platform/subscription.h"

#include <functional>
#include <map>
#include <string_view>

namespace nimbril {

// The one place the app sees and changes the hook integration of the coding agents: each
// agent's status from its hook file, the time of its last hook event, and connecting (after a
// reviewed plan) and disconnecting. Lives on the main thread; nothing here watches the files.
class AgentIntegrations {
public:
    // Where the helper is copied from when none is bundled: a path that never exists.
    static constexpr std::string_view kHelperNotBundled = "/dev/null/nimbril-hook-not-bundled";

    // Computes every status before returning. The app passes bundledProgram("nimbril-hook");
    // without a source, the helper counts as missing from the app's resources.
    AgentIntegrations(AgentPaths paths, const Clock& clock,
                      std::optional<std::filesystem::path> helperSource = std::nullopt);

    // The last computed status; notInstalled when never computed.
    IntegrationStatus status(Agent agent) const;
    const std::map<Agent, IntegrationStatus>& statuses() const { return m_statuses; }
    // Seconds since 1970 of each agent's last hook event; kept in memory only.
    const std::map<Agent, double>& lastEventAt() const { return m_lastEventAt; }

    void refresh();
    // The change that connects the agent, with Codex's notify line in config.toml beside it when
    // that file changes too (kept as read when it does not); reads, never writes.
    IntegrationResult<PlannedChange> plannedChange(Agent agent) const;
    // Checks that every file the reviewed change writes or read still reads as reviewed, and
    // writes nothing (the helper included) when one changed; then installs the helper and writes
    // the change and each one reviewed beside it, all or none. The status is recomputed whatever
    // happens.
    IntegrationResult<void> connect(Agent agent, const PlannedChange& reviewed);
    // Plans and connects at once, without a review.
    IntegrationResult<void> connect(Agent agent);
    // Removes only the app's entries; writes nothing for an agent without a hook file.
    IntegrationResult<void> disconnect(Agent agent);
    // Notes the time of a hook event for the agent whose extension id this is.
    void recordHookEvent(std::string_view extensionId);

    // Copies the helper to <support>/bin/nimbril-hook with mode 0700.
    IntegrationResult<void> installHelperScript() const;

    // Called after every write of a status or an event time.
    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }
    // Told of the same changes as the one callback above, for as long as the subscription lives
    // (the onboarding listens while the settings window holds the callback).
    [[nodiscard]] Subscription listen(std::function<void()> listener) {
        return m_listeners.subscribe(std::move(listener));
    }

    const AgentPaths& paths() const { return m_paths; }
    std::filesystem::path hookFile(Agent agent) const;

private:
    IntegrationStatus computeStatus(Agent agent) const;
    IntegrationResult<PlannedChange> plan(Agent agent, bool enable) const;
    IntegrationResult<void> applyReviewed(const PlannedChange& reviewed) const;
    IntegrationResult<void> mergeCodexNotify(bool enable) const;
    // Adding the notify line as a change to review; its `after` is its `before` when config.toml
    // stays as it is.
    IntegrationResult<PlannedChange> plannedCodexNotify() const;
    void updateStatus(Agent agent);

    AgentPaths m_paths;
    const Clock& m_clock;
    std::filesystem::path m_helperSource;
    AgentConfigFiles m_files;
    HookEntries m_entries;
    std::map<Agent, IntegrationStatus> m_statuses;
    std::map<Agent, double> m_lastEventAt;
    std::function<void()> m_onChanged;
    HandlerList<> m_listeners;
};

// "couldn’t read <file name>: <description>", the status of a file that cannot be read.
std::string couldNotReadMessage(const std::filesystem::path& file, const IntegrationError& error);
// The file's text: "" when it does not exist; an error when it exists but cannot be read as
// UTF-8, so that a file the app cannot read is never replaced by one built from nothing.
IntegrationResult<std::string> readExistingText(const std::filesystem::path& file);
bool pathExists(const std::filesystem::path& path);

}  // namespace nimbril
