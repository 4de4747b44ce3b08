#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "app/tools/kit/rgb_color.h"

namespace nimbril::Contrast {

// The four conformance checks of the WCAG 2 contrast ratio, in the order they are shown.
enum class Level { aaNormal, aaLarge, aaaNormal, aaaLarge };
inline constexpr std::array<Level, 4> allLevels{Level::aaNormal, Level::aaLarge, Level::aaaNormal, Level::aaaLarge};

std::string_view rowName(Level level);  // "AA · normal text"
double minimumRatio(Level level);

// Both colours made opaque and mapped into sRGB: the background laid over white, the text over
// that background.
std::pair<RGBColor, RGBColor> opaquePair(const RGBColor& foreground, const RGBColor& background);

// The WCAG 2 contrast ratio, 1 to 21.
double ratio(const RGBColor& foreground, const RGBColor& background);

// The signed APCA lightness contrast Lc: positive for dark text on a light background, negative
// for light on dark, 0 when the two are too close to tell apart. Not rounded.
double apca(const RGBColor& foreground, const RGBColor& background);

// What text an Lc of this size is fit for.
std::string_view apcaUse(double lc);

}  // namespace nimbril::Contrast
