#include <algorithm>
#include <array>
#include <utility>

#include "app/layout/layout_store.h"
#include "app/layout/starter_setup.h"
#include "app/shell/host_ports.h"
#include "app/shell/shell.h"
#include "app/sources/source_host.h"
#include "app/tools/tool_registry.h"

namespace nimbril {
namespace {

constexpr std::array<std::pair<Agent, std::string_view>, 3> kAgentExtensions{{
    {Agent::claudeCode, "dev.nimbril.claude-code"},
    {Agent::codex, "dev.nimbril.codex"},
    {Agent::cursor, "dev.nimbril.cursor"},
}};

// The extension part of a tool id "<extension id>/<tool>"; none for a tool of the application.
std::optional<std::string> toolOwner(const std::string& toolID) {
    const auto slash = toolID.find('/');
    if (slash == std::string::npos) return std::nullopt;
    return toolID.substr(0, slash);
}

bool listsAsSource(const InstalledExtension& extension, const std::vector<ToolDescriptor>& tools) {
    const ExtensionManifest& manifest = extension.manifest;
    const auto& categories = manifest.categories;
    if (extension.origin == InstalledExtension::Origin::bundled && categories &&
        std::find(categories->begin(), categories->end(), "Example") != categories->end())
        return false;
    if (manifest.interval) return true;
    if (manifest.triggers) {
        if (manifest.triggers->webhook.value_or(false)) return true;
        if (manifest.triggers->watch && !manifest.triggers->watch->empty()) return true;
    }
    // An extension that only provides tools is not a source.
    return std::none_of(tools.begin(), tools.end(),
                        [&manifest](const ToolDescriptor& tool) { return toolOwner(tool.id) == manifest.id; });
}

}  // namespace

std::optional<VeskSource> Shell::describeSource(const std::string& key) const {
    const std::string sourceID = SourceHost::sourceID(key);
    if (auto builtin = m_services.builtins.veskSource(sourceID)) return builtin;
    return m_services.extensions.veskSource(sourceID);
}

std::unordered_set<std::string> Shell::needsSetup() const {
    std::unordered_set<std::string> result;
    const auto& waiting = m_services.extensions.needsSetupIDs();
    for (const std::string& key : m_services.layouts.layout().placedKeys())
        if (waiting.count(key)) result.insert(key);
    return result;
}

std::unordered_set<std::string> Shell::absentSources() const {
    const auto statuses = m_services.agentStatuses();
    std::unordered_set<std::string> absent;
    for (const auto& [agent, extensionID] : kAgentExtensions) {
        const auto found = statuses.find(agent);
        if (found == statuses.end() || found->second.kind == IntegrationStatus::Kind::notInstalled)
            absent.insert(std::string(extensionID));
    }
    return absent;
}

std::optional<SourceOptions> Shell::options(const std::string& sourceID) const {
    SourceOptions options;
    if (const auto& descriptors = m_services.builtins.descriptors();
        std::any_of(descriptors.begin(), descriptors.end(),
                    [&sourceID](const SourceDescriptor& descriptor) { return descriptor.id == sourceID; })) {
        for (const SourceDescriptor& descriptor : descriptors)
            if (descriptor.id == sourceID) options.definitions = descriptor.preferences;
        options.backing = m_services.builtins.backing();
    } else if (const InstalledExtension* extension = m_services.extensions.installed(sourceID)) {
        options.definitions = extension->manifest.preferences.value_or(std::vector<PreferenceDefinition>{});
        options.backing = m_services.extensions.backing();
    } else {
        return std::nullopt;
    }
    // Secrets are never edited in the notch.
    std::erase_if(options.definitions, [](const PreferenceDefinition& definition) {
        return definition.type == PreferenceDefinition::Kind::password;
    });
    if (options.definitions.empty()) return std::nullopt;
    options.suggesters = m_services.suggesters(sourceID);
    return options;
}

std::vector<CatalogEntry> Shell::catalog() const {
    std::vector<CatalogEntry> entries;
    for (const SourceDescriptor& descriptor : m_services.builtins.descriptors())
        entries.push_back(CatalogEntry{descriptor.id,
                                       descriptor.title,
                                       descriptor.icon,
                                       descriptor.summary,
                                       CatalogEntry::Kind::builtin,
                                       std::string(categoryTitle(descriptor.category)),
                                       descriptor.defaultPlacement,
                                       false,
                                       {},
                                       descriptor.permission});
    const std::vector<ToolDescriptor> tools = m_services.tools.descriptors();
    for (const InstalledExtension& extension : m_services.extensions.extensions()) {
        if (!listsAsSource(extension, tools)) continue;
        const ExtensionManifest& manifest = extension.manifest;
        CatalogEntry entry;
        entry.id = manifest.id;
        entry.title = manifest.title;
        entry.icon = manifest.icon.value_or("puzzlepiece.extension");
        entry.summary = manifest.description.value_or("");
        entry.kind = CatalogEntry::Kind::extension;
        entry.category =
            manifest.categories && !manifest.categories->empty() ? manifest.categories->front() : "Extensions";
        std::optional<DefaultPlacement> shipped;
        if (extension.origin == InstalledExtension::Origin::bundled) shipped = extensionPlacement(manifest.id);
        entry.defaultPlacement = shipped.value_or(DefaultPlacement{std::nullopt, EarRule::WhenActive, PanelSize::Row});
        if (const auto* waiting = std::get_if<InstalledExtension::NeedsSetup>(&extension.status)) {
            entry.needsSetup = true;
            entry.missing = waiting->missing;
        }
        entries.push_back(std::move(entry));
    }
    for (const ToolDescriptor& tool : tools)
        entries.push_back(CatalogEntry{tool.id,
                                       tool.title,
                                       tool.icon,
                                       tool.summary,
                                       CatalogEntry::Kind::tool,
                                       std::string(displayName(tool.category)),
                                       std::nullopt,
                                       false,
                                       {},
                                       std::nullopt});
    return entries;
}

}  // namespace nimbril
