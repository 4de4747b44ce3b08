#pragma once

#include <vector>

#include "app/gallery/scenario.h"
#include "app/model/clips_content.h"

namespace nimbril::ClipboardScenarios {

// The clipboard history card in eight situations as rows and tiles, hovered, open, and open with
// a keyboard selection or a filter: 23 scenes in a fixed order.
std::vector<Scenario> build(double now);

// The clip items of the everyday list ("everyday") or the tool list ("tools"), newest first,
// inspected at `now` and turned into items as the source does. Throws std::invalid_argument for
// any other list.
std::vector<ClipItem> items(std::string_view list, double now);

}  // namespace nimbril::ClipboardScenarios
