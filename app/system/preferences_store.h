#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/system/preference_definition.h"
#include "app/platform/defaults/defaults_store.h"
#include "app/platform/secrets/secret_storing.h"

namespace nimbril {

// The option values of built-in sources and extensions: password options as secrets, all
// others in one defaults suite under "<owner id>.<option name>".
class PreferencesStore {
public:
    PreferencesStore(std::shared_ptr<DefaultsStore> defaults, std::shared_ptr<SecretStoring> secrets);

    // Opens the named suite (the application's own suite when the name is unusable).
    static std::shared_ptr<PreferencesStore> open(std::string_view suiteName, std::shared_ptr<SecretStoring> secrets);

    // Only the definition's kind is consulted; with no definition the value is read as text.
    // A stored value of another form is converted the way the defaults system converts.
    std::optional<PreferenceValue> value(std::string_view name, std::string_view ownerId,
                                         const PreferenceDefinition* definition) const;
    // Nothing clears the option. Failures of the secrets store are not reported.
    void setValue(const std::optional<PreferenceValue>& value, std::string_view name, std::string_view ownerId,
                  const PreferenceDefinition* definition);

    // Titles of the required options without a default that have no value, in order; a
    // stored empty text counts as a value.
    std::vector<std::string> missingRequired(std::string_view ownerId,
                                             const std::vector<PreferenceDefinition>& definitions) const;

    // Option name to value: the stored value, else the definition's default.
    std::map<std::string, PreferenceValue> resolvedValues(std::string_view ownerId,
                                                          const std::vector<PreferenceDefinition>& definitions) const;

    static std::string key(std::string_view ownerId, std::string_view name);

private:
    std::shared_ptr<DefaultsStore> m_defaults;
    std::shared_ptr<SecretStoring> m_secrets;
};

}  // namespace nimbril
