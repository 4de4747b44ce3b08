// What the connect step asks of the onboarding about the pick it connects: the preferences to
// type, the service's name and trouble, the sales pick's store and the way access is granted.

#include "app/layout/starter_setup.h"
#include "app/onboarding/first_run/first_run.h"
#include "app/runtime/extension_manifest.h"

#include <algorithm>

namespace nimbril {

namespace {

using ID = FirstRunPick::ID;
using NeedKind = FirstRunPick::Need::Kind;

constexpr std::string_view kSalesIcon = "creditcard.fill";

const ServiceAccess::Way* firstUsing(const ServiceAccess& access, std::string_view prefix) {
    for (const auto& way : access.ways)
        if (way.uses && way.uses->starts_with(prefix)) return &way;
    return nullptr;
}

}  // namespace

void FirstRun::choose(const std::string& store) {
    auto picks = m_picks;
    const auto sales = std::find_if(picks.begin(), picks.end(), [](const auto& p) { return p.id == ID::stripe; });
    if (sales == picks.end()) return;
    const InstalledExtension* extension = m_services.installedExtension(store);
    if (!extension) return;
    std::vector<std::string> required;
    for (const auto& preference : extension->manifest.preferences.value_or(std::vector<PreferenceDefinition>{}))
        if (preference.isRequired()) required.push_back(preference.name);
    sales->sources = {store};
    sales->need = FirstRunPick::Need::preferences(std::move(required));
    sales->icon = std::string(starterIcon(store));
    assign(m_picks, std::move(picks));
    assign(m_isEditingSettings, false);
    assign(m_storeChosen, true);
}

// Defined here, beside the template it uses, so that every build type links it.
void FirstRun::setPreviewsSlowCard(bool slow) { assign(m_previewsSlowCard, slow); }

void FirstRun::chooseAnotherStore() {
    auto picks = m_picks;
    const auto sales = std::find_if(picks.begin(), picks.end(), [](const auto& p) { return p.id == ID::stripe; });
    if (sales == picks.end()) return;
    unplace(*sales);
    assign(m_isEditingSettings, false);
    // The last store's sources and need stay until another is chosen.
    sales->icon = std::string(kSalesIcon);
    assign(m_picks, std::move(picks));
    assign(m_storeChosen, false);
}

std::string FirstRun::storeName(const std::string& id) const {
    const InstalledExtension* extension = m_services.installedExtension(id);
    return extension ? extension->manifest.title : id;
}

std::string FirstRun::storeTileName(const std::string& id) const {
    if (const InstalledExtension* extension = m_services.installedExtension(id)) return extension->manifest.title;
    return std::string(FirstRunPick::salesStoreName(id).value_or(id));
}

bool FirstRun::isStoreInstalled(const std::string& id) const { return m_services.installedExtension(id) != nullptr; }

std::string FirstRun::missingStoreNote(const std::string& id) const {
    return "No " + storeTileName(id) +
           " extension comes with Nimbril. Choose another store, or skip this pick for now.";
}

bool FirstRun::lacksExtension(const FirstRunPick& pick) const {
    const auto installed = [&](std::string_view id) {
        return m_services.installedExtension(std::string(id)) != nullptr;
    };
    if (pick.id == ID::stripe && !m_storeChosen) {
        const auto& stores = FirstRunPick::salesStores();
        return std::none_of(stores.begin(), stores.end(), installed);
    }
    // Built-in sources are always there; any other key is an extension's id.
    return std::any_of(pick.sources.begin(), pick.sources.end(),
                       [&](const std::string& key) { return !isBuiltinId(key) && !installed(key); });
}

std::optional<ServiceAccess::Way> FirstRun::access(const FirstRunPick& pick) const {
    if (pick.id == ID::stripe && !m_storeChosen) return std::nullopt;
    if (pick.sources.empty()) return std::nullopt;
    const std::string& key = pick.sources.front();
    if (const SourceDescriptor* builtin = m_services.builtinSource(key)) {
        if (!builtin->access || builtin->access->ways.empty()) return std::nullopt;
        return builtin->access->ways.front();
    }
    const InstalledExtension* extension = m_services.installedExtension(key);
    if (!extension || !extension->manifest.access) return std::nullopt;
    const ServiceAccess& access = *extension->manifest.access;
    const auto& declared = extension->manifest.preferences;
    const auto option = [&](const std::string& name) {
        return preferenceChoice(declared, name, m_services.extensions.preferenceValue(name, key));
    };
    if (const auto* chosen = access.chosenWay(option)) return *chosen;
    for (const auto& preference : preferences(pick))
        if (preference.type == PreferenceDefinition::Kind::password)
            if (const auto* way = access.way(preference.name)) return *way;
    if (const auto* way = firstUsing(access, "oauth.")) return *way;
    if (const auto* way = firstUsing(access, "secret.")) return *way;
    if (!access.ways.empty()) return access.ways.front();
    return std::nullopt;
}

std::vector<PreferenceDefinition> FirstRun::preferences(const FirstRunPick& pick) const {
    if (pick.need.kind != NeedKind::preferences || pick.sources.empty()) return {};
    const InstalledExtension* extension = m_services.installedExtension(pick.sources.front());
    if (!extension || !extension->manifest.preferences) return {};
    std::vector<PreferenceDefinition> asked;
    for (const auto& preference : *extension->manifest.preferences)
        if (std::find(pick.need.keys.begin(), pick.need.keys.end(), preference.name) != pick.need.keys.end())
            asked.push_back(preference);
    return asked;
}

bool FirstRun::isAwaitingEntry(const FirstRunPick& pick) const {
    if (pick.sources.empty()) return false;
    const std::string& owner = pick.sources.front();
    for (const auto& preference : preferences(pick)) {
        const auto stored = m_services.extensions.preferenceValue(preference.name, owner);
        const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
        if (text && !text->empty()) return false;
    }
    if (!pick.instead) return true;
    return !std::all_of(pick.instead->values.begin(), pick.instead->values.end(), [&](const auto& entry) {
        const auto stored = m_services.extensions.preferenceValue(entry.first, owner);
        return stored && *stored == entry.second;
    });
}

std::string FirstRun::serviceName(const FirstRunPick& pick) const {
    if (pick.sources.empty()) return pick.title;
    const InstalledExtension* extension = m_services.installedExtension(pick.sources.front());
    return extension ? extension->manifest.title : pick.title;
}

std::optional<std::string> FirstRun::trouble(const FirstRunPick& pick) const {
    if (pick.sources.empty()) return std::nullopt;
    const InstalledExtension* extension = m_services.installedExtension(pick.sources.front());
    if (!extension) return std::nullopt;
    if (const auto* crashed = std::get_if<InstalledExtension::Crashed>(&extension->status)) return crashed->reason;
    return extension->lastError;
}

}  // namespace nimbril
