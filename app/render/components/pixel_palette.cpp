#include "app/render/components/pixel_palette.h"

#include "app/design/notch_palette.h"

namespace nimbril {

std::optional<Rgba> pixelColor(char pixel, Rgba tint) {
    switch (pixel) {
        case 'B':
            return tint;
        case 'D':
            return faded(tint, 0.5);
        case 'E':
            return NotchPalette::stage;
        case 'P':
            return NotchPalette::primary;
        case 'Z':
            return NotchPalette::secondary;
        case 'C':
            return Rgba{1.0, 0.5, 0.72, 0.85};
        case 'H':
            return Rgba{1.0, 0.5, 0.72, 1};
        case 'A':
            return Rgba{1.0, 0.73, 0.2, 1};
        case 'W':
        case '3':
            return Rgba{1.0, 0.86, 0.38, 1};
        case 'S':
        case '5':
            return Rgba{0.36, 0.64, 1.0, 1};
        case 'K':
        case '1':
            return Rgba{1.0, 0.47, 0.45, 1};
        case 'L':
            return Rgba{0.4, 0.8, 0.92, 1};
        case 'V':
        case '6':
            return Rgba{0.73, 0.55, 1.0, 1};
        case '2':
            return Rgba{1.0, 0.64, 0.34, 1};
        case '4':
            return Rgba{0.42, 0.86, 0.54, 1};
        default:
            return std::nullopt;
    }
}

}  // namespace nimbril
