#pragma once

#include "app/notch/title_measure.h"

namespace nimbril {

// Measures a title in the face the tray's words are drawn in (the label font).
TitleMeasure trayTitleWidth();

}  // namespace nimbril
