#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/tools/kit/color_parser.h"
#include "app/tools/kit/css_named_colors.h"

namespace nimbril {
namespace color_parser_test {

std::optional<std::string> hexOf(const std::string& text) {
    const auto color = ColorParser::parse(text);
    if (!color) return std::nullopt;
    return color->hex();
}

TEST(ColorParser, ReadsToHex) {
    struct Case {
        std::string text;
        std::optional<std::string> hex;
    };
    // The rounded hsl and hsb notations of #7C3AED land one step away on a channel.
    const Case cases[] = {
        {"color: #7C3AED;", "#7C3AED"},
        {"  #7c3aed ,,", "#7C3AED"},
        {"background-color:rgb(124 58 237)", "#7C3AED"},
        {"--brand: #7c3aed", "#7C3AED"},
        {"\n#7c3aed;;\n", "#7C3AED"},
        {"AliceBlue", "#F0F8FF"},
        {"alice blue", "#F0F8FF"},
        {"Rebecca Purple", "#663399"},
        {"REBECCAPURPLE", "#663399"},
        {"#f80", "#FF8800"},
        {"f80", "#FF8800"},
        {"0xF80", "#FF8800"},
        {"#ff8800", "#FF8800"},
        {"#ff880080", "#FF880080"},
        {"#f808", "#FF880088"},
        {"#f8000", std::nullopt},
        {"#ff80000", std::nullopt},
        {"123", "#112233"},
        {"deface", "#DEFACE"},
        {"rgb(124, 58, 237)", "#7C3AED"},
        {"rgb(124 58 237)", "#7C3AED"},
        {"rgba(124,58,237,0.5)", "#7C3AED80"},
        {"rgb(124 58 237 / 50%)", "#7C3AED80"},
        {"rgb(48.6% 22.7% 92.9%)", "#7C3AED"},
        {"rgb(1 2 3 4 / 5)", std::nullopt},
        {"rgb(1 2 / 3 4)", std::nullopt},
        {"rgb(1 2)", std::nullopt},
        {"hsl(262 83% 58%)", "#7C3BED"},
        {"hsl(262deg, 83, 58)", "#7C3BED"},
        {"hsl(0.7278turn 83% 58%)", "#7C3BED"},
        {"hsl(-98 83% 58%)", "#7C3BED"},
        {"hsl(4.5728rad 83% 58%)", "#7C3BED"},
        {"hsl(291.1grad 83% 58%)", "#7C3BED"},
        {"hsl(262\xC2\xB0 83% 58%)", "#7C3BED"},
        {"hsb(262 76% 93%)", "#7B39ED"},
        {"hsv(262, 76, 93)", "#7B39ED"},
        {"oklch(1 0 0)", "#FFFFFF"},
        {"oklch(0 0 none)", "#000000"},
        {"color(srgb 1 0.5 0)", "#FF8000"},
        {"color(srgb-linear 1 0 0)", "#FF0000"},
        {"color(display-p3 0 1 0)", "#00FB29"},
        {"color(rec2020 1 0 0)", std::nullopt},
        {"color()", std::nullopt},
        {"lab(50 20 30)", std::nullopt},
        {"Color(red: 0.5, green: 0.2, blue: 0.1, opacity: 0.8)", "#80331ACC"},
        {"UIColor(red: 0.5, green: 0.2, blue: 0.1, alpha: 0.8)", "#80331ACC"},
        {"NSColor(srgbRed: 0.5, green: 0.2, blue: 0.1, alpha: 0.8)", "#80331ACC"},
        {"NSColor(calibratedRed: 0.5, green: 0.2, blue: 0.1, alpha: 1)", "#80331A"},
        {"UIColor(white: 0.5, alpha: 1)", "#808080"},
        {"UIColor(hue: 0.5, saturation: 1, brightness: 1, alpha: 1)", "#00FFFF"},
        {"UIColor(rgb: 0x7C3AED)", "#7C3AED"},
        {"UIColor(rgb: 0x7C3AED80, alpha: 1)", "#7C3AED80"},
        {"UIColor(rgb: 0x7C3AEDZ)", std::nullopt},  // not a whole literal
        {"Color(.displayP3, red: 0, green: 1, blue: 0)", "#00FB29"},
        {"red: 0.5, green: 0.2, blue: 0.1", std::nullopt},
        {"124 58 237", "#7C3AED"},
        {"124, 58, 237, 50", "#7C3AED80"},
        {"1 0.5 0", "#FF8000"},
        {"0.5 0.2 0.9", "#8033E6"},
        {"0.5 300 1", std::nullopt},
        {"10 20", std::nullopt},
        {"1 2 3 4 5", std::nullopt},
        {"-1 2 3", std::nullopt},
        {"", std::nullopt},
        {" ;, ", std::nullopt},
        {"not a colour", std::nullopt},
        // Nothing that is not finite, or whose conversion overflows, reads as a colour.
        {"rgb(nan 0 0)", std::nullopt},
        {"rgb(inf 0 0)", std::nullopt},
        {"rgb(1e400 0 0)", std::nullopt},
        {"rgb(1e300 0 0)", std::nullopt},
        {"oklab(0.5 1e200 0)", std::nullopt},
        {"color(srgb 0 0 0 / nan)", std::nullopt},
        // A number takes one sign.
        {"rgb(+-5 0 0)", std::nullopt},
        {"rgb(-+5 0 0)", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(hexOf(c.text), c.hex) << c.text;
}

TEST(ColorParser, ChannelsAndAlpha) {
    struct Case {
        std::string text;
        RGBColor color;
    };
    const Case cases[] = {
        {"Transparent", {0, 0, 0, 0}},
        {"#ff880080", {1, 136 / 255.0, 0, 128 / 255.0}},
        {"#f808", {1, 136 / 255.0, 0, 136 / 255.0}},
        {"AliceBlue", {240 / 255.0, 248 / 255.0, 1, 1}},
        {"rgb(300 0 0)", {300 / 255.0, 0, 0, 1}},  // not clamped
        {"rgb(0 0 0 / 150%)", {0, 0, 0, 1.5}},
        {"color(srgb 0.1 0.2 0.3 / 0.4)", {0.1, 0.2, 0.3, 0.4}},
        {"UIColor(red: 124/255, green: 0, blue: 0)", {124, 0, 0, 1}},  // fractions as written
        {"+1 .5 0", {1, 0.5, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorParser::parse(c.text), c.color) << c.text;
}

TEST(ColorParser, NotationsOfTheSameColourAgree) {
    struct Case {
        std::string a;
        std::string b;
        double tolerance;
    };
    const Case cases[] = {
        {"hsl(262 83% 58%)", "hsl(262deg, 83, 58)", 0},
        {"hsl(262 83% 58%)", "hsl(-98 83% 58%)", 1e-12},
        {"hsl(262 83% 58%)", "hsl(0.7278turn 83% 58%)", 1e-3},
        {"oklch(54% 0.25 293)", "oklch(0.54 0.25 293)", 1e-12},
        {"oklch(54% 0.25 293)", "oklch(54% 62.5% 293deg)", 1e-12},
        {"#f80", "0xF80", 0},
        {"#f80", "#ff8800", 0},
    };
    for (const Case& c : cases) {
        const auto a = ColorParser::parse(c.a);
        const auto b = ColorParser::parse(c.b);
        ASSERT_TRUE(a && b) << c.a << " / " << c.b;
        EXPECT_NEAR(a->red, b->red, c.tolerance) << c.b;
        EXPECT_NEAR(a->green, b->green, c.tolerance) << c.b;
        EXPECT_NEAR(a->blue, b->blue, c.tolerance) << c.b;
        EXPECT_EQ(a->alpha, b->alpha) << c.b;
    }
    const auto p3 = ColorParser::parse("color(display-p3 0 1 0)");
    ASSERT_TRUE(p3);
    EXPECT_LT(p3->red, 0);
    EXPECT_GT(p3->green, 1);
    const auto white = ColorParser::parse("oklch(1 0 0)");
    ASSERT_TRUE(white);
    EXPECT_NEAR(white->oklab().L, 1, 1e-6);
}

TEST(CSSNamedColors, TableAndReverseIndex) {
    const auto& table = CSSNamedColors::table();
    const auto& reverse = CSSNamedColors::reverse();
    EXPECT_EQ(table.size(), 148u);
    EXPECT_EQ(table.count("transparent"), 0u);
    EXPECT_EQ(reverse.size(), 139u);
    struct Case {
        std::string hex;
        std::string name;
    };
    const Case cases[] = {{"#00FFFF", "aqua"},     {"#FF00FF", "fuchsia"},   {"#808080", "gray"},
                          {"#A9A9A9", "darkgray"}, {"#F0F8FF", "aliceblue"}, {"#000000", "black"}};
    for (const Case& c : cases) EXPECT_EQ(reverse.at(c.hex), c.name);
    for (const auto& [hex, name] : reverse) EXPECT_EQ(name.find("grey"), std::string::npos) << name;
    // Every table entry reads back through the parser as its own value.
    for (const auto& [name, hex] : table) {
        const auto color = ColorParser::parse(name);
        ASSERT_TRUE(color) << name;
        std::string upper = "#";
        for (char ch : hex) upper += char(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(color->hex(), upper) << name;
    }
}

}  // namespace color_parser_test
}  // namespace nimbril
