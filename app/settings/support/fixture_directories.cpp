#include "app/settings/support/fixture_directories.h"

#include <algorithm>

namespace nimbril {
namespace {

const PreferenceDefinition* declared(const std::optional<std::vector<PreferenceDefinition>>& preferences,
                                     std::string_view name) {
    if (!preferences) return nullptr;
    for (const PreferenceDefinition& definition : *preferences)
        if (definition.name == name) return &definition;
    return nullptr;
}

}  // namespace

std::optional<PreferenceValue> FixturePreferences::value(std::string_view name, std::string_view owner) const {
    const auto found = m_values.find({std::string(owner), std::string(name)});
    if (found == m_values.end()) return std::nullopt;
    return found->second;
}

void FixturePreferences::set(const std::optional<PreferenceValue>& value, std::string_view name, std::string_view owner,
                             bool secret) {
    ++writes;
    const std::pair<std::string, std::string> key{std::string(owner), std::string(name)};
    if (secret) {
        if (value)
            m_secrets.insert(key);
        else
            m_secrets.erase(key);
        return;
    }
    if (value)
        m_values[key] = *value;
    else
        m_values.erase(key);
}

bool FixturePreferences::hasSecret(std::string_view name, std::string_view owner) const {
    return m_secrets.contains({std::string(owner), std::string(name)});
}

void FixtureExtensionDirectory::setEnabled(bool enabled, const std::string& id) {
    actions.push_back((enabled ? "enable " : "disable ") + id);
    for (InstalledExtension& item : items)
        if (item.id() == id) item.isEnabled = enabled;
}

Result<void, ExtensionDirectoryError> FixtureExtensionDirectory::install(const std::filesystem::path& folder) {
    actions.push_back("install " + folder.string());
    if (installError) return *installError;
    return {};
}

Result<void, ExtensionDirectoryError> FixtureExtensionDirectory::uninstall(const std::string& id) {
    actions.push_back("uninstall " + id);
    if (uninstallError) return *uninstallError;
    std::erase_if(items, [&](const InstalledExtension& item) { return item.id() == id; });
    return {};
}

std::vector<ExtensionSignIn> FixtureExtensionDirectory::signIns(const std::string& id) const {
    const auto found = signInsByID.find(id);
    return found == signInsByID.end() ? std::vector<ExtensionSignIn>{} : found->second;
}

std::optional<PreferenceValue> FixtureExtensionDirectory::preferenceValue(std::string_view name,
                                                                          std::string_view ownerID) const {
    if (auto stored = preferences.value(name, ownerID)) return stored;
    for (const InstalledExtension& item : items)
        if (item.id() == ownerID)
            if (const PreferenceDefinition* definition = declared(item.manifest.preferences, name))
                return definition->defaultValue;
    return std::nullopt;
}

void FixtureExtensionDirectory::setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                                              std::string_view ownerID) {
    bool secret = false;
    for (const InstalledExtension& item : items)
        if (item.id() == ownerID)
            if (const PreferenceDefinition* definition = declared(item.manifest.preferences, name))
                secret = definition->type == PreferenceDefinition::Kind::password;
    preferences.set(value, name, ownerID, secret);
}

void FixtureBuiltinDirectory::setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                                            std::string_view ownerID) {
    bool secret = false;
    for (const SourceDescriptor& item : items)
        if (item.id == ownerID)
            if (const PreferenceDefinition* definition = item.preference(name))
                secret = definition->type == PreferenceDefinition::Kind::password;
    preferences.set(value, name, ownerID, secret);
}

}  // namespace nimbril
