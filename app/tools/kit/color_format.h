#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/tools/kit/rgb_color.h"

namespace nimbril {

// The ways the design tools write a colour as text, in the order every table lists them.
enum class ColorFormat { hex, rgb, hsl, hsb, oklch, displayP3, swiftUI, uiKit, appKit };

namespace ColorFormats {

inline constexpr std::array<ColorFormat, 9> all{ColorFormat::hex,     ColorFormat::rgb,   ColorFormat::hsl,
                                                ColorFormat::hsb,     ColorFormat::oklch, ColorFormat::displayP3,
                                                ColorFormat::swiftUI, ColorFormat::uiKit, ColorFormat::appKit};

// What is stored when a person picks a format ("displayP3"), and what is shown ("Display P3").
std::string_view rawValue(ColorFormat format);
std::string_view title(ColorFormat format);
// Exactly one of the nine raw values, case-sensitive.
std::optional<ColorFormat> fromRawValue(std::string_view raw);

// The colour written in `format`. sRGB-bound notations write the gamut-mapped colour, OKLCH and
// Display P3 its own values; the code notations switch to Display P3 outside sRGB.
std::string string(ColorFormat format, const RGBColor& color);

// The Display P3 channels with three places, or none when the colour lies inside sRGB.
std::optional<std::array<std::string, 3>> p3Channels(const RGBColor& color);

// x rounded to `places` decimals (halves away from zero), written with "." whatever the locale,
// trailing zeros and a bare point dropped, never "-0".
std::string decimal(double x, int places);
// A channel of the OKLCH and Display P3 forms: `decimal` below a million in size, else three
// significant digits and a power of ten, such as "3.92e87".
std::string channel(double x, int places);

}  // namespace ColorFormats
}  // namespace nimbril
