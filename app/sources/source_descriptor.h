#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/layout/default_placement.h"
#include "app/layout/layout_enums.h"
#include "app/system/preference_definition.h"
#include "app/sources/source_category.h"
#include "app/system/service_access.h"

namespace nimbril {

// What a built-in source declares about itself: identity, catalog entry, where it goes when
// added, what it reads and its options (in the order they are shown).
struct SourceDescriptor {
    std::string id;  // "builtin.<word>": the prefix of its card ids, owner of its options and state
    std::string title;
    std::string icon;  // a symbol name
    std::string summary;
    SourceCategory category = SourceCategory::Other;
    DefaultPlacement defaultPlacement;
    std::optional<std::string> permission;  // the system permission it needs, when any
    std::optional<IconTint> color;          // none: the default tint
    std::optional<ServiceAccess> access;    // none: it reads no account
    std::vector<PreferenceDefinition> preferences;

    // The first option of that name; null when none is declared.
    const PreferenceDefinition* preference(std::string_view name) const {
        for (const auto& definition : preferences)
            if (definition.name == name) return &definition;
        return nullptr;
    }

    friend bool operator==(const SourceDescriptor&, const SourceDescriptor&) = default;
};

}  // namespace nimbril
