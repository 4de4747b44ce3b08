#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/tools/kit/rgb_color.h"

namespace nimbril {

// How a colour answer's tile writes its label.
struct SwatchLook {
    enum class Ink { primary, white, black };

    std::string label;              // a hex text in upper case, any other notation unchanged
    std::optional<RGBColor> color;  // none when the text is no colour: no fill, primary ink
    Ink ink = Ink::primary;

    friend bool operator==(const SwatchLook&, const SwatchLook&) = default;

    // White at 0.94 when white text reads better on the colour (APCA, judged over white for a
    // translucent colour), else black at 0.85, ties included.
    static SwatchLook of(std::string_view text);
};

// The ink's opacity: 0.94 for white, 0.85 for black, 1 for the palette's primary.
double inkOpacity(SwatchLook::Ink ink);

}  // namespace nimbril
