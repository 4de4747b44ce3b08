#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/tools/kit/rgb_color.h"

namespace nimbril::ColorParser {

// One number inside a colour function; angles are already in degrees.
struct Token {
    enum class Unit { number, percent, degrees };
    double value = 0;
    Unit unit = Unit::number;
};

// Whatever a person typed or pasted: a CSS declaration or value, hex with or without "#" or
// "0x", a CSS colour function, a colour initialiser copied from UI code, three or four bare
// numbers, a CSS colour name or "transparent". Anything else, and any text whose numbers are not
// finite or whose colour cannot be converted without overflowing, reads as no colour.
std::optional<RGBColor> parse(std::string_view text);

// 3, 4, 6 or 8 hex digits after one optional "#" or "0x"; the last pair of 8 is the opacity.
std::optional<RGBColor> parseHex(std::string_view text);

}  // namespace nimbril::ColorParser
