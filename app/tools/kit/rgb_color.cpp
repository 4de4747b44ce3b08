#include "app/tools/kit/rgb_color.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/tools/kit/color_math.h"

namespace nimbril {

namespace {

constexpr double gamutTolerance = 1.0 / 510;
constexpr double justNoticeable = 0.02;
constexpr double epsilon = 0.0001;

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

double distance(const OKLab& x, const OKLab& y) {
    return std::sqrt((x.L - y.L) * (x.L - y.L) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

RGBColor fromLCH(double L, double C, double hueDegrees, double alpha) {
    const double radians = hueDegrees * std::numbers::pi / 180;
    return RGBColor::fromOKLab({L, C * std::cos(radians), C * std::sin(radians)}, alpha);
}

int toByte(double x) {
    // A non-finite channel never comes from the parser; keep the conversion defined anyway.
    if (!std::isfinite(x)) return 0;
    return int(std::round(clamp01(x) * 255));
}

char hexDigit(int v) { return "0123456789ABCDEF"[v & 15]; }

}  // namespace

double OKLab::chroma() const { return std::sqrt(a * a + b * b); }

double OKLab::hue() const {
    double h = std::atan2(b, a) * 180 / std::numbers::pi;
    if (h < 0) h += 360;
    return h;
}

RGBColor RGBColor::fromOKLab(const OKLab& lab, double alpha) {
    auto lms = ColorMath::apply(ColorMath::okLabToLMS, {lab.L, lab.a, lab.b});
    for (double& v : lms) v = v * v * v;
    const auto rgb = ColorMath::encode(ColorMath::apply(ColorMath::lmsToLinearSRGB, lms));
    return {rgb[0], rgb[1], rgb[2], alpha};
}

RGBColor RGBColor::fromDisplayP3(double red, double green, double blue, double alpha) {
    const auto xyz = ColorMath::apply(ColorMath::linearP3ToXYZ, ColorMath::linearize({red, green, blue}));
    const auto rgb = ColorMath::encode(ColorMath::apply(ColorMath::xyzToLinearSRGB, xyz));
    return {rgb[0], rgb[1], rgb[2], alpha};
}

std::array<double, 3> RGBColor::displayP3() const {
    const auto xyz = ColorMath::apply(ColorMath::linearSRGBToXYZ, ColorMath::linearize({red, green, blue}));
    return ColorMath::encode(ColorMath::apply(ColorMath::xyzToLinearP3, xyz));
}

std::array<int, 3> RGBColor::bytes() const {
    const RGBColor mapped = mappedToSRGB();
    return {toByte(mapped.red), toByte(mapped.green), toByte(mapped.blue)};
}

std::string RGBColor::hex() const {
    std::string text = "#";
    auto put = [&](int v) {
        text += hexDigit(v >> 4);
        text += hexDigit(v);
    };
    for (int v : bytes()) put(v);
    if (alpha < 1) put(toByte(alpha));
    return text;
}

HSL RGBColor::hsl() const {
    const RGBColor c = mappedToSRGB();
    const double r = c.red, g = c.green, b = c.blue;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double d = max - min;
    const double l = (max + min) / 2;
    double s = d == 0 ? 0 : d / (1 - std::fabs(2 * l - 1));
    s = std::min(s, 1.0);
    double h = 0;
    if (d > 0) {
        double sector = 0;
        if (max == r)
            sector = std::fmod((g - b) / d, 6);
        else if (max == g)
            sector = (b - r) / d + 2;
        else
            sector = (r - g) / d + 4;
        h = 60 * sector;
        if (h < 0) h += 360;
    }
    return {h, s, l};
}

OKLab RGBColor::oklab() const {
    auto lms = ColorMath::apply(ColorMath::linearSRGBToLMS, ColorMath::linearize({red, green, blue}));
    for (double& v : lms) v = std::cbrt(v);
    const auto lab = ColorMath::apply(ColorMath::lmsToOKLab, lms);
    return {lab[0], lab[1], lab[2]};
}

bool RGBColor::isInSRGB() const {
    auto inside = [](double x) { return x >= -gamutTolerance && x <= 1 + gamutTolerance; };
    return inside(red) && inside(green) && inside(blue);
}

RGBColor RGBColor::clamped() const { return {clamp01(red), clamp01(green), clamp01(blue), clamp01(alpha)}; }

bool RGBColor::isFinite() const {
    return std::isfinite(red) && std::isfinite(green) && std::isfinite(blue) && std::isfinite(alpha);
}

RGBColor RGBColor::mappedToSRGB() const {
    if (isInSRGB()) return clamped();
    const double outAlpha = clamp01(alpha);
    const OKLab lab = oklab();
    const double C = lab.chroma();
    const double h = C < epsilon ? 0 : lab.hue();
    if (lab.L >= 1) return {1, 1, 1, outAlpha};
    if (lab.L <= 0) return {0, 0, 0, outAlpha};
    const RGBColor origin = fromLCH(lab.L, C, h, outAlpha);
    RGBColor clipped = origin.clamped();
    if (C <= epsilon) return clipped;
    if (distance(clipped.oklab(), origin.oklab()) < justNoticeable) return clipped;
    double min = 0, max = C;
    bool minInGamut = true;
    do {
        const double chroma = (min + max) / 2;
        const RGBColor current = fromLCH(lab.L, chroma, h, outAlpha);
        if (minInGamut && current.isInSRGB()) {
            min = chroma;
            continue;
        }
        clipped = current.clamped();
        const double E = distance(clipped.oklab(), current.oklab());
        if (E < justNoticeable) {
            if (justNoticeable - E < epsilon) return clipped;
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    } while (max - min > epsilon);
    return clipped;
}

}  // namespace nimbril
