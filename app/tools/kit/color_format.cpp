#include "app/tools/kit/color_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace nimbril::ColorFormats {

namespace {

struct Names {
    ColorFormat format;
    std::string_view raw;
    std::string_view title;
};

constexpr Names names[] = {
    {ColorFormat::hex, "hex", "HEX"},
    {ColorFormat::rgb, "rgb", "RGB"},
    {ColorFormat::hsl, "hsl", "HSL"},
    {ColorFormat::hsb, "hsb", "HSB"},
    {ColorFormat::oklch, "oklch", "OKLCH"},
    {ColorFormat::displayP3, "displayP3", "Display P3"},
    {ColorFormat::swiftUI, "swiftUI", "SwiftUI"},
    {ColorFormat::uiKit, "uiKit", "UIKit"},
    {ColorFormat::appKit, "appKit", "AppKit"},
};

const Names& namesOf(ColorFormat format) {
    return *std::find_if(std::begin(names), std::end(names), [&](const Names& n) { return n.format == format; });
}

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

std::string rgbLabels(const std::array<std::string, 3>& c) {
    return "red: " + c[0] + ", green: " + c[1] + ", blue: " + c[2];
}

}  // namespace

std::string_view rawValue(ColorFormat format) { return namesOf(format).raw; }
std::string_view title(ColorFormat format) { return namesOf(format).title; }

std::optional<ColorFormat> fromRawValue(std::string_view raw) {
    for (const Names& n : names)
        if (n.raw == raw) return n.format;
    return std::nullopt;
}

std::string decimal(double x, int places) {
    const double scale = std::pow(10.0, places);
    double r = std::round(x * scale) / scale;
    if (r == 0) r = 0;  // no "-0"
    char buffer[512];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, r, std::chars_format::fixed, places);
    if (error != std::errc{}) return "0";
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// A channel of a wide-gamut form: as `decimal` up to a million, beyond that with three significant
// digits and a power of ten ("3.92e87"), which CSS and code read alike. A colour typed with
// enormous numbers then reads in a line, not in a hundred digits.
std::string channel(double x, int places) {
    if (!(std::fabs(x) >= 1e6)) return decimal(x, places);
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 2);
    if (error != std::errc{}) return "0";
    std::string text(buffer, end);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    const bool negative = exponent.front() == '-';
    if (exponent.front() == '+' || negative) exponent.erase(0, 1);
    while (exponent.size() > 1 && exponent.front() == '0') exponent.erase(0, 1);
    return mantissa + "e" + (negative ? "-" : "") + exponent;
}

std::optional<std::array<std::string, 3>> p3Channels(const RGBColor& color) {
    if (color.isInSRGB()) return std::nullopt;
    const auto p3 = color.displayP3();
    return std::array<std::string, 3>{channel(p3[0], 3), channel(p3[1], 3), channel(p3[2], 3)};
}

std::string string(ColorFormat format, const RGBColor& color) {
    const double a = clamp01(color.alpha);
    const bool translucent = a < 1;
    const std::string alpha = decimal(a, 3);
    const std::string percentAlpha = translucent ? " / " + decimal(a * 100, 0) + "%" : "";
    switch (format) {
        case ColorFormat::hex:
            return color.hex();
        case ColorFormat::rgb: {
            const auto b = color.bytes();
            const std::string channels =
                std::to_string(b[0]) + ", " + std::to_string(b[1]) + ", " + std::to_string(b[2]);
            return translucent ? "rgba(" + channels + ", " + alpha + ")" : "rgb(" + channels + ")";
        }
        case ColorFormat::hsl: {
            const HSL hsl = color.hsl();
            const std::string values = decimal(hsl.hue, 0) + ", " + decimal(hsl.saturation * 100, 0) + "%, " +
                                       decimal(hsl.lightness * 100, 0) + "%";
            return translucent ? "hsla(" + values + ", " + alpha + ")" : "hsl(" + values + ")";
        }
        case ColorFormat::hsb: {
            const RGBColor m = color.mappedToSRGB();
            const double max = std::max({m.red, m.green, m.blue});
            const double min = std::min({m.red, m.green, m.blue});
            const double s = max == 0 ? 0 : (max - min) / max * 100;
            return "hsb(" + decimal(color.hsl().hue, 0) + ", " + decimal(s, 0) + "%, " + decimal(max * 100, 0) + "%)";
        }
        case ColorFormat::oklch: {
            const OKLab lab = color.oklab();
            const double C = lab.chroma();
            const double h = C < 0.0005 ? 0 : lab.hue();
            return "oklch(" + channel(lab.L * 100, 1) + "% " + channel(C, 3) + " " + decimal(h, 1) + percentAlpha + ")";
        }
        case ColorFormat::displayP3: {
            const auto p3 = color.displayP3();
            return "color(display-p3 " + channel(p3[0], 3) + " " + channel(p3[1], 3) + " " + channel(p3[2], 3) +
                   percentAlpha + ")";
        }
        case ColorFormat::swiftUI:
        case ColorFormat::uiKit:
        case ColorFormat::appKit:
            break;
    }
    const auto p3 = p3Channels(color);
    const auto channels =
        p3 ? *p3
           : std::array<std::string, 3>{decimal(clamp01(color.red), 3), decimal(clamp01(color.green), 3),
                                        decimal(clamp01(color.blue), 3)};
    if (format == ColorFormat::swiftUI) {
        const std::string opacity = translucent ? ", opacity: " + alpha : "";
        return std::string(p3 ? "Color(.displayP3, " : "Color(") + rgbLabels(channels) + opacity + ")";
    }
    const std::string tail = ", green: " + channels[1] + ", blue: " + channels[2] + ", alpha: " + alpha + ")";
    if (format == ColorFormat::uiKit)
        return std::string(p3 ? "UIColor(displayP3Red: " : "UIColor(red: ") + channels[0] + tail;
    return std::string(p3 ? "NSColor(displayP3Red: " : "NSColor(srgbRed: ") + channels[0] + tail;
}

}  // namespace nimbril::ColorFormats
