#pragma once

#include <optional>
#include <string>

#include "app/layout/notch_layout.h"

namespace nimbril {

// Where a source or extension sits in the notch, as its row in the Vesks pane says it: "Left ear",
// "Right ear", "Panel" or an ear and the panel joined by " · "; none when the layout does not
// place it, an empty text when it reports a placement with neither.
std::optional<std::string> placementLabel(const std::string& id, const NotchLayout& layout);

}  // namespace nimbril
