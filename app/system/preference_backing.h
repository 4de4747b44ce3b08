#pragma once

#include <optional>
#include <string_view>

#include "app/system/preference_definition.h"

namespace nimbril {

// The storage behind option fields: what the options editor reads and writes for one owner
// (a built-in source id or an extension id).
class PreferenceBacking {
public:
    virtual ~PreferenceBacking() = default;

    // The stored value, else the declared default, else nothing.
    virtual std::optional<PreferenceValue> preferenceValue(std::string_view name, std::string_view ownerID) const = 0;
    // Nothing clears the option.
    virtual void setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                               std::string_view ownerID) = 0;
    // Whether a secret is stored for that option, without reading it out.
    virtual bool hasSecret(std::string_view name, std::string_view ownerID) const = 0;
};

}  // namespace nimbril
