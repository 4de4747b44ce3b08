#pragma once

#include <array>
#include <string>

namespace nimbril {

// Lightness L (0 black to 1 white) and the opponent axes a (green to red) and b (blue to yellow).
struct OKLab {
    double L = 0;
    double a = 0;
    double b = 0;

    friend constexpr bool operator==(const OKLab&, const OKLab&) = default;

    double chroma() const;
    // In degrees, 0 ≤ h < 360.
    double hue() const;
};

struct HSL {
    double hue = 0;  // degrees
    double saturation = 0;
    double lightness = 0;
};

// One colour of the design tools: sRGB-encoded channels, allowed beyond 0…1 for colours sRGB
// cannot show, and an opacity that nothing clamps when the colour is built.
struct RGBColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    friend constexpr bool operator==(const RGBColor&, const RGBColor&) = default;

    static RGBColor fromOKLab(const OKLab& lab, double alpha);
    static RGBColor fromDisplayP3(double red, double green, double blue, double alpha);

    // The mapped colour's channels as 0…255, halves away from zero.
    std::array<int, 3> bytes() const;
    // "#" and six upper-case digits, two more for the opacity when it is below 1.
    std::string hex() const;
    HSL hsl() const;
    OKLab oklab() const;
    // The Display P3 channels of this colour, not clamped.
    std::array<double, 3> displayP3() const;
    // Within half an 8-bit step of 0…1 on every channel.
    bool isInSRGB() const;
    // Chroma reduced at constant OKLCH lightness and hue until the clipped colour is a
    // just-noticeable distance away; every field clamped to 0…1.
    RGBColor mappedToSRGB() const;
    RGBColor clamped() const;
    bool isFinite() const;
};

}  // namespace nimbril
