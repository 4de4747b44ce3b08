#pragma once

#include "app/notch/row_menu.h"
#include "app/notch/vesk_interactions.h"

#include <functional>
#include <vector>

namespace nimbril {

// The notch's own menu, offered on the closed notch and from the open panel's menu button:
// editing the layout, settings, feedback, hiding and quitting. Built afresh for each request,
// so a hide shortcut changed in settings shows in the next menu. Each item calls a copy of
// `interactions` taken now; `quit` asks the application to end.
std::vector<MenuItem> notchMenuItems(const VeskInteractions& interactions, std::function<void()> quit);

}  // namespace nimbril
