#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/extension_directory.h"
#include "app/sources/builtin_directory.h"

namespace nimbril {

// Option values and secrets in memory, by owner and name; it counts the writes it was asked for.
class FixturePreferences {
public:
    std::optional<PreferenceValue> value(std::string_view name, std::string_view owner) const;
    void set(const std::optional<PreferenceValue>& value, std::string_view name, std::string_view owner, bool secret);
    bool hasSecret(std::string_view name, std::string_view owner) const;
    void storeSecret(const std::string& owner, const std::string& name) { m_secrets.insert({owner, name}); }

    int writes = 0;

private:
    std::map<std::pair<std::string, std::string>, PreferenceValue> m_values;
    std::set<std::pair<std::string, std::string>> m_secrets;
};

// The extension directory the settings gallery draws from: fixed extensions, sign-ins and
// options, and a record of the actions asked of it. Nothing runs.
class FixtureExtensionDirectory final : public ExtensionDirectory {
public:
    std::vector<InstalledExtension> items;
    bool runtimeReady = true;
    std::optional<std::string> error;
    std::map<std::string, std::vector<ExtensionSignIn>> signInsByID;
    FixturePreferences preferences;
    std::vector<std::string> actions;  // "<action> <id>"
    std::optional<ExtensionDirectoryError> uninstallError;
    std::optional<ExtensionDirectoryError> installError;

    const std::vector<InstalledExtension>& extensions() const override { return items; }
    bool isRuntimeReady() const override { return runtimeReady; }
    const std::optional<std::string>& runtimeError() const override { return error; }
    std::optional<std::uint16_t> webhookPort() const override { return std::nullopt; }
    void setEnabled(bool enabled, const std::string& id) override;
    void runNow(const std::string& id) override { actions.push_back("run " + id); }
    void reload(const std::string& id) override { actions.push_back("reload " + id); }
    void revealInFiles(const std::string& id) override { actions.push_back("reveal " + id); }
    Result<void, ExtensionDirectoryError> install(const std::filesystem::path& folder) override;
    Result<void, ExtensionDirectoryError> uninstall(const std::string& id) override;
    std::vector<ExtensionSignIn> signIns(const std::string& id) const override;
    void connect(const std::string& id, const std::string& provider) override {
        actions.push_back("connect " + id + " " + provider);
    }
    void disconnect(const std::string& id, const std::string& provider, const std::string& connection) override {
        actions.push_back("disconnect " + id + " " + provider + " " + connection);
    }

    std::optional<PreferenceValue> preferenceValue(std::string_view name, std::string_view ownerID) const override;
    void setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                       std::string_view ownerID) override;
    bool hasSecret(std::string_view name, std::string_view ownerID) const override {
        return preferences.hasSecret(name, ownerID);
    }
};

// The built-in sources the settings gallery draws from.
class FixtureBuiltinDirectory final : public BuiltinDirectory {
public:
    std::vector<SourceDescriptor> items;
    FixturePreferences preferences;

    const std::vector<SourceDescriptor>& descriptors() const override { return items; }
    std::optional<PreferenceValue> preferenceValue(std::string_view name, std::string_view ownerID) const override {
        return preferences.value(name, ownerID);
    }
    void setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                       std::string_view ownerID) override;
    bool hasSecret(std::string_view name, std::string_view ownerID) const override {
        return preferences.hasSecret(name, ownerID);
    }
};

}  // namespace nimbril
