#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "app/model/list_content.h"

namespace nimbril {

// The item states worth a dot, most urgent first: every item's state in item order, empty
// and missing ones left out, then sorted by urgency with ties kept in item order.
std::vector<VeskState> notableStates(const ListContent& content);

// How many dots the closed notch's glance and the panel row's trailing keep.
inline constexpr std::size_t kGlanceDots = 3;
inline constexpr std::size_t kRowTrailingDots = 4;

// The dots beside the list's glance value: none when the value's compact text (in `locale`,
// empty for the current one) is longer than two characters, else the first `keep` notable
// states.
std::vector<VeskState> listDots(const ListContent& content, std::size_t keep, std::string_view locale = {});

}  // namespace nimbril
