#include "app/tools/colors/contrast.h"

#include <algorithm>
#include <cmath>

#include "app/tools/kit/color_math.h"

namespace nimbril::Contrast {

namespace {

struct LevelInfo {
    std::string_view name;
    double minimum;
};

LevelInfo info(Level level) {
    switch (level) {
        case Level::aaNormal:
            return {"AA \u00B7 normal text", 4.5};
        case Level::aaLarge:
            return {"AA \u00B7 large text", 3};
        case Level::aaaNormal:
            return {"AAA \u00B7 normal text", 7};
        case Level::aaaLarge:
            break;
    }
    return {"AAA \u00B7 large text", 4.5};
}

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

double relativeLuminance(const RGBColor& c) {
    const auto linear = ColorMath::linearize({c.red, c.green, c.blue});
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

// APCA-W3 0.0.98G-4g screen luminance with its soft black clamp.
double apcaLuminance(const RGBColor& c) {
    double y = 0.2126729 * std::pow(clamp01(c.red), 2.4) + 0.7151522 * std::pow(clamp01(c.green), 2.4) +
               0.0721750 * std::pow(clamp01(c.blue), 2.4);
    if (y < 0.022) y += std::pow(0.022 - y, 1.414);
    return y;
}

}  // namespace

std::string_view rowName(Level level) { return info(level).name; }
double minimumRatio(Level level) { return info(level).minimum; }

std::pair<RGBColor, RGBColor> opaquePair(const RGBColor& foreground, const RGBColor& background) {
    const RGBColor bg = background.mappedToSRGB();
    const double a = clamp01(bg.alpha);
    const RGBColor opaqueBackground{bg.red * a + (1 - a), bg.green * a + (1 - a), bg.blue * a + (1 - a), 1};
    const RGBColor fg = foreground.mappedToSRGB();
    const double b = clamp01(fg.alpha);
    const RGBColor opaqueForeground{fg.red * b + opaqueBackground.red * (1 - b),
                                    fg.green * b + opaqueBackground.green * (1 - b),
                                    fg.blue * b + opaqueBackground.blue * (1 - b), 1};
    return {opaqueForeground, opaqueBackground};
}

double ratio(const RGBColor& foreground, const RGBColor& background) {
    const auto [fg, bg] = opaquePair(foreground, background);
    const double x = relativeLuminance(fg);
    const double y = relativeLuminance(bg);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

double apca(const RGBColor& foreground, const RGBColor& background) {
    const auto [fg, bg] = opaquePair(foreground, background);
    const double text = apcaLuminance(fg);
    const double back = apcaLuminance(bg);
    if (std::fabs(back - text) < 0.0005) return 0;
    if (text < back) {
        const double s = (std::pow(back, 0.56) - std::pow(text, 0.57)) * 1.14;
        return s < 0.1 ? 0 : (s - 0.027) * 100;
    }
    const double s = (std::pow(back, 0.65) - std::pow(text, 0.62)) * 1.14;
    return s > -0.1 ? 0 : (s + 0.027) * 100;
}

std::string_view apcaUse(double lc) {
    const double size = std::fabs(lc);
    if (size >= 90) return "Any text";
    if (size >= 75) return "Body text";
    if (size >= 60) return "Labels and large body text";
    if (size >= 45) return "Headlines and large text";
    if (size >= 30) return "Placeholder and disabled text";
    if (size >= 15) return "Non-text elements only";
    return "Not readable";
}

}  // namespace nimbril::Contrast
