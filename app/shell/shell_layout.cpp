#include <algorithm>
#include <array>
#include <set>

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/defaults/defaults_store.h"
#include "app/shell/host_ports.h"
#include "app/shell/shell.h"
#include "app/shell/shell_notches.h"
#include "app/sources/source_host.h"

namespace nimbril {
namespace {

const std::map<std::string, std::string>& retiredSources() {
    static const std::map<std::string, std::string> table{{"dev.nimbril.github-actions", "dev.nimbril.github"}};
    return table;
}

// The coding agents in the order the migration puts them to the front: the last goes first.
constexpr std::array<std::pair<Agent, std::string_view>, 3> kAgentsBackToFront{{
    {Agent::cursor, "dev.nimbril.cursor"},
    {Agent::codex, "dev.nimbril.codex"},
    {Agent::claudeCode, "dev.nimbril.claude-code"},
}};

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

void Shell::observeLayout() {
    if (!m_layoutObserver) {
        const std::weak_ptr<Shell> weak = weak_from_this();
        m_layoutObserver = m_services.layouts.observe([weak] {
            if (auto shell = weak.lock()) shell->applyLayout();
        });
    }
    applyLayout();
}

void Shell::applyLayout() {
    const NotchLayout& layout = m_services.layouts.layout();
    const auto placed = layout.placedKeys();
    m_services.builtins.sync(placed);
    std::set<std::string> placedSources;
    for (const std::string& key : placed) placedSources.insert(SourceHost::sourceID(key));
    // Copied first: enabling may change the host's list.
    std::vector<std::pair<std::string, bool>> extensions;
    for (const InstalledExtension& extension : m_services.extensions.extensions())
        extensions.emplace_back(extension.id(), extension.isEnabled);
    for (const auto& [id, enabled] : extensions) {
        const bool wanted = placedSources.count(id) > 0;
        if (wanted != enabled) m_services.extensions.setEnabled(wanted, id);
    }
    std::set<std::string> quiet;
    for (const auto& [key, appearance] : layout.appearance)
        if (!appearance.peeks) quiet.insert(key);
    m_services.store.setQuietSources(std::move(quiet));
    updateSourceDemand();
}

void Shell::updateSourceDemand() {
    const NotchLayout& layout = m_services.layouts.layout();
    std::map<std::string, SourceDemand> demand;
    for (LayoutSide side : allLayoutSides)
        for (const EarItem& item : layout.ear(side))
            if (item.rule == EarRule::Always) demand[SourceHost::sourceID(item.key)] = SourceDemand::Glanceable;
    if (m_notches && m_notches->isAnyExpanded())
        for (const PanelItem& item : layout.panel) demand[SourceHost::sourceID(item.key)] = SourceDemand::Focused;
    m_services.builtins.updateDemand(demand);
}

void Shell::renameRetiredSources() {
    const NotchLayout& layout = m_services.layouts.layout();
    const auto placed = layout.placedKeys();
    const bool usesRetired = std::any_of(placed.begin(), placed.end(), [](const std::string& key) {
        return retiredSources().count(SourceHost::sourceID(key)) > 0;
    });
    if (usesRetired) replaceLayout(layout.renamingSources(retiredSources()));
}

void Shell::migrateLayoutIfNeeded() {
    renameRetiredSources();
    DefaultsStore& defaults = m_services.defaults;
    if (defaults.boolValue(kMigratedKey).value_or(false)) return;
    // Set before the onboarding check: whoever has not finished onboarding is never migrated.
    defaults.set(kMigratedKey, true);
    if (!m_services.hasCompletedOnboarding()) return;

    std::set<std::string> enabled;  // ascending
    if (const auto flags = m_services.openEnabledFlags())
        for (const std::string& key : flags->keys()) {
            if (!startsWith(key, "dev.")) continue;
            const auto value = flags->value(key);
            if (value && std::holds_alternative<bool>(*value) && std::get<bool>(*value)) enabled.insert(key);
        }

    NotchLayout layout = m_services.layouts.layout();
    const auto statuses = m_services.agentStatuses();
    for (const auto& [agent, id] : kAgentsBackToFront) {
        const auto found = statuses.find(agent);
        if (found == statuses.end()) continue;
        const auto kind = found->second.kind;
        if (kind != IntegrationStatus::Kind::connected && kind != IntegrationStatus::Kind::outdated) continue;
        const std::string key(id);
        if (layout.placedKeys().count(key)) continue;
        layout.addToPanel(key, 0);
        layout.pin(key, LayoutSide::Left, 0, EarRule::WhenActive);
    }
    for (const std::string& id : enabled)
        if (!layout.placedKeys().count(id)) layout.addToPanel(id);
    replaceLayout(std::move(layout));
}

}  // namespace nimbril
