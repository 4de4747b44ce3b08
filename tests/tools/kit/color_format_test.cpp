#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/tools/kit/color_format.h"
#include "app/tools/kit/color_parser.h"

namespace nimbril {
namespace color_format_test {

using F = ColorFormat;

RGBColor read(const std::string& text) {
    const auto color = ColorParser::parse(text);
    EXPECT_TRUE(color) << text;
    return color.value_or(RGBColor{});
}

TEST(ColorFormat, WritesEveryNotation) {
    struct Case {
        std::string color;
        ColorFormat format;
        std::string text;
    };
    const Case cases[] = {
        {"#7C3AED", F::hex, "#7C3AED"},
        {"#7C3AED", F::rgb, "rgb(124, 58, 237)"},
        {"#7C3AED", F::hsl, "hsl(262, 83%, 58%)"},
        {"#7C3AED", F::hsb, "hsb(262, 76%, 93%)"},
        {"#7C3AED", F::oklch, "oklch(54.1% 0.247 293)"},
        {"#7C3AED", F::displayP3, "color(display-p3 0.453 0.242 0.895)"},
        {"#7C3AED", F::swiftUI, "Color(red: 0.486, green: 0.227, blue: 0.929)"},
        {"#7C3AED", F::uiKit, "UIColor(red: 0.486, green: 0.227, blue: 0.929, alpha: 1)"},
        {"#7C3AED", F::appKit, "NSColor(srgbRed: 0.486, green: 0.227, blue: 0.929, alpha: 1)"},
        {"rgb(124 58 237 / 50%)", F::hex, "#7C3AED80"},
        {"rgb(124 58 237 / 50%)", F::rgb, "rgba(124, 58, 237, 0.5)"},
        {"rgb(124 58 237 / 50%)", F::hsl, "hsla(262, 83%, 58%, 0.5)"},
        {"rgb(124 58 237 / 50%)", F::hsb, "hsb(262, 76%, 93%)"},
        {"rgb(124 58 237 / 50%)", F::oklch, "oklch(54.1% 0.247 293 / 50%)"},
        {"rgb(124 58 237 / 50%)", F::displayP3, "color(display-p3 0.453 0.242 0.895 / 50%)"},
        {"rgb(124 58 237 / 50%)", F::swiftUI, "Color(red: 0.486, green: 0.227, blue: 0.929, opacity: 0.5)"},
        {"rgb(124 58 237 / 50%)", F::uiKit, "UIColor(red: 0.486, green: 0.227, blue: 0.929, alpha: 0.5)"},
        {"white", F::oklch, "oklch(100% 0 0)"},
        {"red", F::displayP3, "color(display-p3 0.917 0.2 0.139)"},
        {"color(display-p3 0 1 0)", F::hex, "#00FB29"},
        {"color(display-p3 0 1 0)", F::displayP3, "color(display-p3 0 1 0)"},
        {"color(display-p3 0 1 0)", F::swiftUI, "Color(.displayP3, red: 0, green: 1, blue: 0)"},
        {"color(display-p3 0 1 0)", F::uiKit, "UIColor(displayP3Red: 0, green: 1, blue: 0, alpha: 1)"},
        {"color(display-p3 0 1 0 / 25%)", F::appKit, "NSColor(displayP3Red: 0, green: 1, blue: 0, alpha: 0.25)"},
        {"color(display-p3 0 1 0 / 25%)", F::swiftUI, "Color(.displayP3, red: 0, green: 1, blue: 0, opacity: 0.25)"},
        {"black", F::hsb, "hsb(0, 0%, 0%)"},
        {"rgb(0 0 0 / 150%)", F::rgb, "rgb(0, 0, 0)"},  // alpha above 1 counts as opaque
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorFormats::string(c.format, read(c.color)), c.text) << c.color << " " << c.text;
}

TEST(ColorFormat, Decimal) {
    struct Case {
        double x;
        int places;
        std::string text;
    };
    const Case cases[] = {
        {0.5, 3, "0.5"}, {1, 3, "1"},          {262.4, 0, "262"},  {-0.0001, 3, "0"},
        {4.5, 2, "4.5"}, {0.0005, 3, "0.001"}, {-1.5, 0, "-2"},    {-0.0004, 3, "0"},
        {2.5, 0, "3"},   {100, 0, "100"},      {-0.25, 1, "-0.3"}, {12345.678, 2, "12345.68"},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorFormats::decimal(c.x, c.places), c.text) << c.x << " " << c.places;
}

TEST(ColorFormat, WideGamutChannelsBeyondAMillionTakeAPowerOfTen) {
    struct Case {
        double x;
        int places;
        std::string text;
    };
    const Case cases[] = {
        {0.453, 3, "0.453"},      {999999.44, 1, "999999.4"}, {1e6, 1, "1e6"},   {3.9215686e87, 3, "3.92e87"},
        {-1234567, 3, "-1.23e6"}, {1.004e300, 3, "1e300"},    {-2.5e-7, 3, "0"}, {7.1e15, 1, "7.1e15"},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorFormats::channel(c.x, c.places), c.text) << c.x;
}

// Colours typed with enormous numbers are valid and shown, each form in a line that reads back.
TEST(ColorFormat, AnEnormousColourIsWrittenInShortNumbers) {
    const char* enormous[] = {"rgb(1e90, 0, 0)", "color(display-p3 1e100 0 0)", "color(srgb 0 1e60 1e30)",
                              "oklab(1 1e50 -1e50)"};
    const ColorFormat forms[] = {F::oklch, F::displayP3, F::swiftUI, F::uiKit, F::appKit};
    for (const char* typed : enormous) {
        const RGBColor color = read(typed);
        for (ColorFormat form : forms) {
            const std::string text = ColorFormats::string(form, color);
            EXPECT_LE(text.size(), 80u) << typed << " " << text;
            std::size_t run = 0, longest = 0;
            for (char c : text) longest = std::max(longest, run = (c >= '0' && c <= '9') ? run + 1 : 0);
            EXPECT_LE(longest, 7u) << typed << " " << text;
        }
        // The Display P3 form is read back as the same colour, to three digits of its largest channel.
        const auto again = ColorParser::parse(ColorFormats::string(F::displayP3, color));
        ASSERT_TRUE(again) << typed;
        const auto before = color.displayP3();
        const auto after = again->displayP3();
        const double largest = std::max({std::fabs(before[0]), std::fabs(before[1]), std::fabs(before[2])});
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(after[i], before[i], largest * 0.01) << typed << " channel " << i;
    }
}

TEST(ColorFormat, RawValuesAndTitles) {
    struct Case {
        ColorFormat format;
        std::string raw;
        std::string title;
    };
    const Case cases[] = {{F::hex, "hex", "HEX"},
                          {F::rgb, "rgb", "RGB"},
                          {F::hsl, "hsl", "HSL"},
                          {F::hsb, "hsb", "HSB"},
                          {F::oklch, "oklch", "OKLCH"},
                          {F::displayP3, "displayP3", "Display P3"},
                          {F::swiftUI, "swiftUI", "SwiftUI"},
                          {F::uiKit, "uiKit", "UIKit"},
                          {F::appKit, "appKit", "AppKit"}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(ColorFormats::all[i], c.format);
        EXPECT_EQ(ColorFormats::rawValue(c.format), c.raw);
        EXPECT_EQ(ColorFormats::title(c.format), c.title);
        EXPECT_EQ(ColorFormats::fromRawValue(c.raw), c.format);
    }
    EXPECT_EQ(ColorFormats::fromRawValue("HEX"), std::nullopt);
    EXPECT_EQ(ColorFormats::fromRawValue("displayp3"), std::nullopt);
    EXPECT_EQ(ColorFormats::fromRawValue(""), std::nullopt);
}

TEST(ColorFormat, P3ChannelsOnlyOutsideSRGB) {
    EXPECT_EQ(ColorFormats::p3Channels(read("#7C3AED")), std::nullopt);
    const auto channels = ColorFormats::p3Channels(read("color(display-p3 1.2 0 0)"));
    ASSERT_TRUE(channels);
    EXPECT_EQ((*channels)[0], "1.2");  // beyond Display P3 too: unclamped
    EXPECT_EQ((*channels)[1], "0");
}

}  // namespace color_format_test
}  // namespace nimbril
