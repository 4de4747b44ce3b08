#pragma once

#include "app/design/rgba.h"
#include "app/model/icon_tint.h"

#include <map>
#include <string_view>
#include <vector>

namespace nimbril {

// The onboarding's own pixel art: the egg, its cracked form, the two shell halves and a tiny
// star, as rows of characters, top row first, and the palettes that colour them. "." is always
// clear, and so is any character a palette has no colour for.
namespace FirstRunArt {

using Rows = std::vector<std::string_view>;
using Palette = std::map<char, Rgba>;

const Rows& egg();
const Rows& crackedEgg();
const Rows& shellLeft();
const Rows& shellRight();
const Rows& twinkle();

// Shell, spots, crack and the star's warm yellow.
const Palette& palette();
// An egg whose spots have `spots`' colour; it has no star colour.
Palette eggPalette(IconTint spots);
Palette eggPalette(Rgba spots);
// The sprite of that name ("egg", "crackedEgg", "shellLeft", "shellRight", "twinkle"); none
// for another name.
const Rows& sprite(std::string_view name);

}  // namespace FirstRunArt

// The resting and rocking egg of the waking notch: turned about its bottom centre by
// (1 − p/0.6) × sin(3π p/0.6) × 12° while p = seconds mod 2.4 is under 0.6, then still.
double eggRockDegrees(double seconds);
// The egg's tilt when it may not rock (stepped away, Reduce Motion, a static render).
inline constexpr double kEggRestingDegrees = -6;

}  // namespace nimbril
