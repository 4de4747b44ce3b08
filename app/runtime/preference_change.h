#pragma once

#include "app/base/result.h"
#include "app/runtime/json_value.h"
#include "app/system/preference_definition.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// An option value an extension asked to set; no value clears the option.
struct PreferenceChange {
    std::string extensionID;
    std::string name;
    std::optional<PreferenceValue> value;
    friend bool operator==(const PreferenceChange&, const PreferenceChange&) = default;
};

// Why an extension's option change was refused.
struct PreferenceProblem {
    std::string message;
    std::string description() const { return message; }
    friend bool operator==(const PreferenceProblem&, const PreferenceProblem&) = default;
};

inline constexpr std::size_t kMaxTextOptionCharacters = 4000;

// Checks a change the runtime asks for against the extension's option definitions (none when
// the extension is unknown). Passwords are only ever typed by the person.
Result<PreferenceChange, PreferenceProblem> preferenceChange(
    const JSONValue& params,
    const std::function<const std::vector<PreferenceDefinition>*(const std::string& extensionID)>& definitions);

}  // namespace nimbril
