#include "app/system/preference_definition.h"

#include <array>

#include "app/base/enum_names.h"

namespace nimbril {
namespace {

constexpr std::array<std::string_view, 5> kKindNames = {"textfield", "password", "checkbox", "dropdown", "number"};

}  // namespace

bool PreferenceDefinition::isOfferedOn(std::string_view cardId) const {
    const std::size_t slash = cardId.find('/');
    return isOfferedOnName(slash == std::string_view::npos ? cardId : cardId.substr(slash + 1));
}

bool PreferenceDefinition::isOfferedOnName(std::string_view cardName) const {
    if (!vesks) return true;
    for (const std::string& entry : *vesks)
        if (cardName.starts_with(entry)) return true;
    return false;
}

std::string_view name(PreferenceDefinition::Kind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kKindNames.size() ? kKindNames[index] : kKindNames[0];
}

std::optional<PreferenceDefinition::Kind> preferenceKindNamed(std::string_view word) {
    return enumFromName<PreferenceDefinition::Kind>(kKindNames, word);
}

}  // namespace nimbril
