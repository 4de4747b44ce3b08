#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nimbril {

// The groups the layout editor's dock lists placeable things under, in the order shown.
enum class AddGroup { onThisMac = 0, files, ai, developer, calendars, money, deploys, design, everyday, more };

inline constexpr std::array<AddGroup, 10> kAllAddGroups = {
    AddGroup::onThisMac, AddGroup::files,   AddGroup::ai,     AddGroup::developer, AddGroup::calendars,
    AddGroup::money,     AddGroup::deploys, AddGroup::design, AddGroup::everyday,  AddGroup::more};

// The group of a raw value 0 to 9; none for any other.
std::optional<AddGroup> addGroupOf(int raw);
// The group's heading.
std::string_view title(AddGroup group);

}  // namespace nimbril
