#pragma once

#include "app/design/rgba.h"
#include "app/model/icon_tint.h"

namespace nimbril {

// The tint for symbols and text on the dark stage.
Rgba color(IconTint tint);
// The deeper colour a tint takes as a background (the peek's action buttons).
Rgba fill(IconTint tint);

}  // namespace nimbril
