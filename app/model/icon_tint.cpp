#include "app/model/icon_tint.h"

#include "app/base/enum_names.h"

namespace nimbril {
namespace {

constexpr std::array<std::string_view, allIconTints.size()> kNames = {
    "white", "gray", "blue", "indigo", "purple", "pink", "red", "orange", "yellow", "green", "mint", "teal"};

}  // namespace

std::string_view name(IconTint tint) {
    const auto index = static_cast<std::size_t>(tint);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<IconTint> iconTintNamed(std::string_view word) { return enumFromName<IconTint>(kNames, word); }

}  // namespace nimbril
