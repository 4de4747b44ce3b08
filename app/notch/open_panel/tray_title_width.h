#pragma once

#include "app/notch/open_panel/open_panel_page.h"

namespace nimbril {

// Measures a title in the face the tray's words are drawn in (the label font).
TitleWidth trayTitleWidth();

}  // namespace nimbril
