#pragma once

#include "app/layout/notch_layout.h"
#include "app/model/store/vesk.h"
#include "app/onboarding/first_run/first_run_pick.h"

#include <set>
#include <string_view>
#include <vector>

namespace nimbril {

// What the pick beat decides: the live card a tile glances at, and its footer button's title.
namespace pick_beat {

// The first card, in the store's order, of the pick's first source that is not empty, while
// that source is placed in the layout; none for a pick without sources, an unplaced source or
// a source whose cards are all empty.
VeskPtr livePreview(const FirstRunPick& pick, const NotchLayout& layout, const std::vector<VeskPtr>& cards);

// "Just Pip for now" while nothing is chosen, else "Continue".
std::string_view continueTitle(const std::set<FirstRunPick::ID>& chosen);

}  // namespace pick_beat
}  // namespace nimbril
