#include "app/tools/page/swatch_look.h"

#include <cmath>

#include "app/model/unicode_text.h"
#include "app/tools/colors/contrast.h"
#include "app/tools/kit/color_parser.h"

namespace nimbril {

SwatchLook SwatchLook::of(std::string_view text) {
    SwatchLook look;
    look.label = !text.empty() && text.front() == '#' ? uppercased(text) : std::string(text);
    look.color = ColorParser::parse(text);
    if (!look.color) return look;
    const RGBColor black{0, 0, 0, 1};
    const RGBColor white{1, 1, 1, 1};
    const double onBlack = std::abs(Contrast::apca(black, *look.color));
    const double onWhite = std::abs(Contrast::apca(white, *look.color));
    look.ink = onWhite > onBlack ? Ink::white : Ink::black;
    return look;
}

double inkOpacity(SwatchLook::Ink ink) {
    switch (ink) {
        case SwatchLook::Ink::white:
            return 0.94;
        case SwatchLook::Ink::black:
            return 0.85;
        case SwatchLook::Ink::primary:
            return 1.0;
    }
    return 1.0;
}

}  // namespace nimbril
