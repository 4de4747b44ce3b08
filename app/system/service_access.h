#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/base/result.h"
#include "app/system/preference_definition.h"

namespace nimbril {

// What a source or extension reads from an outside service, what it may change there, and
// the ways the person can connect it.
struct ServiceAccess {
    struct Way {
        std::string title;
        std::string owner;   // to whom the granted access belongs
        std::string admins;  // what the account's administrators can see of it
        std::optional<std::string> approval;
        // "option=value" makes the way conditional on an option; any other text names it.
        std::optional<std::string> uses;

        friend bool operator==(const Way&, const Way&) = default;
    };

    std::string reads;
    std::optional<std::string> changes;
    std::vector<Way> ways;
    std::optional<std::string> service;

    // The first conditional way whose option has the expected value (exact text), else the
    // first conditional way; nothing when no way is conditional.
    const Way* chosenWay(const std::function<std::optional<std::string>(const std::string&)>& lookup) const;

    // The first way whose `uses` equals the text, else the first way; nothing when empty.
    const Way* way(const std::optional<std::string>& uses) const;

    friend bool operator==(const ServiceAccess&, const ServiceAccess&) = default;
};

// Optional members that are absent are left out.
nlohmann::json toJson(const ServiceAccess& access);
// Fails (with a phrase naming the member) when a required member is missing or any member has
// the wrong type.
Result<ServiceAccess, std::string> serviceAccessFromJson(const nlohmann::json& json);

// An option's value as text for `chosenWay`: a saved text, else the text default of the
// first declared option of that name; a saved switch or number never counts.
std::optional<std::string> preferenceChoice(const std::optional<std::vector<PreferenceDefinition>>& preferences,
                                            std::string_view name, const std::optional<PreferenceValue>& saved);

}  // namespace nimbril
