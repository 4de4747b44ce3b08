#include "app/design/color_mix.h"

#include <algorithm>
#include <cmath>

namespace nimbril {

namespace {

struct Lab {
    double l, a, b;
};

double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double toGamma(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

Lab toLab(const Rgba& c) {
    const double r = toLinear(c.red), g = toLinear(c.green), b = toLinear(c.blue);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Rgba fromLab(const Lab& lab, double opacity) {
    const double l = std::pow(lab.l + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
    const double m = std::pow(lab.l - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
    const double s = std::pow(lab.l - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
    const auto channel = [](double linear) { return std::clamp(toGamma(std::clamp(linear, 0.0, 1.0)), 0.0, 1.0); };
    return {channel(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
            channel(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
            channel(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s), opacity};
}

}  // namespace

Rgba mixedTowardWhite(Rgba colour, double fraction) {
    const double t = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    const Lab from = toLab(colour);
    const Lab to = toLab(Rgba{1, 1, 1, 1});
    const Lab mixed{from.l + (to.l - from.l) * t, from.a + (to.a - from.a) * t, from.b + (to.b - from.b) * t};
    return fromLab(mixed, colour.opacity + (1 - colour.opacity) * t);
}

}  // namespace nimbril
