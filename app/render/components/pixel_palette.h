#pragma once

#include <optional>

#include "app/design/rgba.h"

namespace nimbril {

// The colour a sprite character is drawn in: B the tint, D the tint at half strength, the
// others fixed; none for "." and every character without a colour, which draw nothing.
std::optional<Rgba> pixelColor(char pixel, Rgba tint);

}  // namespace nimbril
