#include "app/design/icon_tint_colors.h"

#include "app/design/notch_palette.h"

namespace nimbril {

Rgba color(IconTint tint) {
    switch (tint) {
        case IconTint::White:
            return NotchPalette::primary;
        case IconTint::Gray:
            return NotchPalette::secondary;
        case IconTint::Blue:
            return {0.36, 0.64, 1.0, 1};
        case IconTint::Indigo:
            return {0.5, 0.55, 1.0, 1};
        case IconTint::Purple:
            return {0.73, 0.55, 1.0, 1};
        case IconTint::Pink:
            return {1.0, 0.5, 0.72, 1};
        case IconTint::Red:
            return {1.0, 0.47, 0.45, 1};
        case IconTint::Orange:
            return {1.0, 0.64, 0.34, 1};
        case IconTint::Yellow:
            return {1.0, 0.86, 0.38, 1};
        case IconTint::Green:
            return {0.42, 0.86, 0.54, 1};
        case IconTint::Mint:
            return {0.45, 0.9, 0.8, 1};
        case IconTint::Teal:
            return {0.4, 0.8, 0.92, 1};
    }
    return NotchPalette::primary;
}

Rgba fill(IconTint tint) {
    switch (tint) {
        // Gray fills like white: a gray button would vanish into the stage.
        case IconTint::White:
        case IconTint::Gray:
            return NotchPalette::primary;
        case IconTint::Blue:
            return {0.16, 0.47, 0.96, 1};
        case IconTint::Indigo:
            return {0.37, 0.35, 0.96, 1};
        case IconTint::Purple:
            return {0.6, 0.36, 0.92, 1};
        case IconTint::Pink:
            return {0.88, 0.3, 0.55, 1};
        case IconTint::Red:
            return {0.88, 0.28, 0.26, 1};
        case IconTint::Orange:
            return {0.8, 0.42, 0.29, 1};
        case IconTint::Yellow:
            return {1.0, 0.82, 0.3, 1};
        case IconTint::Green:
            return {0.16, 0.6, 0.3, 1};
        case IconTint::Mint:
            return {0.4, 0.86, 0.74, 1};
        case IconTint::Teal:
            return {0.3, 0.72, 0.86, 1};
    }
    return NotchPalette::primary;
}

}  // namespace nimbril
