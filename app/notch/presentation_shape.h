#pragma once

#include "app/notch/notch_shape.h"
#include "app/notch/presentation.h"

namespace nimbril {

// The outline's radii for what the notch presents: small for the closed notch and the first
// run's waking beat, large for the open panel, the editor, a peek and the later first-run beats.
NotchShape shapeFor(const Presentation& presentation, bool firstRunWaking = false);

}  // namespace nimbril
