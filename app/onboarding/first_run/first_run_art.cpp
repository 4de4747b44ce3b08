#include "app/onboarding/first_run/first_run_art.h"

#include "app/design/icon_tint_colors.h"

#include <cmath>
#include <numbers>

namespace nimbril {
namespace FirstRunArt {

const Rows& egg() {
    static const Rows rows{"....PPPP....", "...PPPPPP...", "..PPPZPPPP..", "..PPPPPPPP..", ".PPPPPPZPPP.",
                           ".PPZPPPPPPP.", ".PPPPPPPPPP.", ".PPPPPZPPPP.", "..PPPPPPPP..", "...PPPPPP..."};
    return rows;
}

const Rows& crackedEgg() {
    static const Rows rows{"....PPPP....", "...PPPPPP...", "..PPPZPPPP..", "..PPPPPPPP..", ".PEPPEPPPEP.",
                           ".PPEPPEPEPP.", ".PPPPPPPPPP.", ".PPPPPZPPPP.", "..PPPPPPPP..", "...PPPPPP..."};
    return rows;
}

const Rows& shellLeft() {
    static const Rows rows{"P.Z.", "PPPP", ".PZP"};
    return rows;
}

const Rows& shellRight() {
    static const Rows rows{".Z.P", "PZPP", "PPP."};
    return rows;
}

const Rows& twinkle() {
    static const Rows rows{".W.", "WWW", ".W."};
    return rows;
}

const Palette& palette() {
    static const Palette colours{
        {'P', {0.96, 0.96, 0.96, 1}}, {'Z', {0.70, 0.70, 0.70, 1}}, {'E', {0, 0, 0, 1}}, {'W', {1.0, 0.86, 0.38, 1}}};
    return colours;
}

Palette eggPalette(IconTint spots) { return eggPalette(color(spots)); }

Palette eggPalette(Rgba spots) { return {{'P', {0.98, 0.95, 0.88, 1}}, {'Z', spots}, {'E', {0, 0, 0, 1}}}; }

const Rows& sprite(std::string_view name) {
    static const Rows none;
    if (name == "egg") return egg();
    if (name == "crackedEgg") return crackedEgg();
    if (name == "shellLeft") return shellLeft();
    if (name == "shellRight") return shellRight();
    if (name == "twinkle") return twinkle();
    return none;
}

}  // namespace FirstRunArt

double eggRockDegrees(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    const double p = std::fmod(seconds, 2.4) + (seconds < 0 ? 2.4 : 0);
    if (p >= 0.6) return 0;
    return (1 - p / 0.6) * std::sin(3 * std::numbers::pi * p / 0.6) * 12;
}

}  // namespace nimbril
