#pragma once

#include "app/design/rgba.h"

namespace nimbril {

// `colour` moved `fraction` (0 to 1) of the way towards opaque white, in a perceptual colour
// space (OKLab), so a light tint and a dark one brighten alike to the eye: the hover look of
// the peek's buttons.
Rgba mixedTowardWhite(Rgba colour, double fraction);

}  // namespace nimbril
