#pragma once

#include <optional>
#include <string_view>

namespace nimbril {

// A colour written by a producer as hex text, its components from 0 to 1.
struct HexColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;

    friend constexpr bool operator==(const HexColor&, const HexColor&) = default;

    // "#3a7", "33aa77" or "33aa7780" (the last pair the opacity): white space around and one
    // leading "#" are ignored, three digits are each doubled. Any other length or a character
    // that is not a hex digit gives none.
    static std::optional<HexColor> fromHex(std::string_view text);
};

}  // namespace nimbril
