#pragma once

#include "app/design/rgba.h"

namespace nimbril::NotchPalette {

// The notch is drawn on a black stage, so text and lines are white at graded opacities.
inline constexpr Rgba stage{0, 0, 0, 1};
inline constexpr Rgba primary = white(0.94);
inline constexpr Rgba secondary = white(0.58);
inline constexpr Rgba tertiary = white(0.46);
inline constexpr Rgba hairline = white(0.09);
inline constexpr Rgba fill = white(0.07);
inline constexpr Rgba fillStrong = white(0.13);
inline constexpr Rgba accent{0.47, 0.55, 1.0, 1};

}  // namespace nimbril::NotchPalette
