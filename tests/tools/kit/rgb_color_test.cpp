#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/tools/kit/color_math.h"
#include "app/tools/kit/rgb_color.h"

namespace nimbril {
namespace rgb_color_test {

TEST(ColorMath, EncodeKeepsTheSignAndLinearizeUndoesIt) {
    struct Case {
        ColorMath::Channels linear;
        ColorMath::Channels encoded;
    };
    const Case cases[] = {
        {{-0.5, 0, 1}, {-0.7353569830524495, 0, 1}},
        {{0.002, -0.002, 0.0031308}, {0.02584, -0.02584, 0.04044993}},  // the straight part
    };
    for (const Case& c : cases) {
        const auto encoded = ColorMath::encode(c.linear);
        const auto back = ColorMath::linearize(encoded);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(encoded[i], c.encoded[i], 1e-7) << i;
            EXPECT_NEAR(back[i], c.linear[i], 1e-12) << i;
        }
    }
    EXPECT_NEAR(ColorMath::encode(-0.5), -0.7353569830524495, 1e-15);
    EXPECT_DOUBLE_EQ(ColorMath::linearize(0.04045), 0.04045 / 12.92);  // threshold on the straight side
}

TEST(ColorMath, MatricesAreInverses) {
    auto product = [](const ColorMath::Matrix& a, const ColorMath::Matrix& b, const ColorMath::Channels& v) {
        return ColorMath::apply(a, ColorMath::apply(b, v));
    };
    const ColorMath::Channels v{0.2, 0.5, 0.9};
    const auto srgb = product(ColorMath::xyzToLinearSRGB, ColorMath::linearSRGBToXYZ, v);
    const auto p3 = product(ColorMath::xyzToLinearP3, ColorMath::linearP3ToXYZ, v);
    const auto lms = product(ColorMath::okLabToLMS, ColorMath::lmsToOKLab, v);
    const auto rgbLms = product(ColorMath::lmsToLinearSRGB, ColorMath::linearSRGBToLMS, v);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(srgb[i], v[i], 1e-12);
        EXPECT_NEAR(p3[i], v[i], 1e-12);
        EXPECT_NEAR(lms[i], v[i], 1e-7);
        EXPECT_NEAR(rgbLms[i], v[i], 1e-7);
    }
}

TEST(RGBColor, HexAndBytes) {
    struct Case {
        RGBColor color;
        std::string hex;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, "#FF0000"},         {{0.5, 0, 0, 1}, "#800000"},  // 127.5 rounds away from zero
        {{1, 0, 0, 0.5}, "#FF000080"},     {{1, 0, 0, 1.2}, "#FF0000"},    {{1, 0, 0, -1}, "#FF000000"},
        {{1.001, 0.5, 0.2, 1}, "#FF8033"}, {{-0.001, 0, 0, 1}, "#000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.color.hex(), c.hex) << c.hex;
    EXPECT_EQ((RGBColor{0.5, 0, 0, 1}.bytes()), (std::array<int, 3>{128, 0, 0}));
}

TEST(RGBColor, HSL) {
    struct Case {
        RGBColor color;
        HSL hsl;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, {0, 1, 0.5}},     {{1, 1, 0, 1}, {60, 1, 0.5}},  // red wins the tie for the largest channel
        {{0, 1, 1, 1}, {180, 1, 0.5}},   {{0.4, 0.4, 0.4, 1}, {0, 0, 0.4}},
        {{1, 0, 0.5, 1}, {330, 1, 0.5}},  // a negative sector wraps round
    };
    for (const Case& c : cases) {
        const HSL hsl = c.color.hsl();
        EXPECT_NEAR(hsl.hue, c.hsl.hue, 1e-12);
        EXPECT_NEAR(hsl.saturation, c.hsl.saturation, 1e-12);
        EXPECT_NEAR(hsl.lightness, c.hsl.lightness, 1e-12);
    }
}

TEST(RGBColor, OKLabRoundTrip) {
    const RGBColor color{124 / 255.0, 58 / 255.0, 237 / 255.0, 0.25};
    const OKLab lab = color.oklab();
    EXPECT_NEAR(lab.L, 0.541, 5e-4);
    EXPECT_NEAR(lab.chroma(), 0.247, 5e-4);
    EXPECT_NEAR(lab.hue(), 293, 0.5);
    const RGBColor back = RGBColor::fromOKLab(lab, 0.25);
    EXPECT_NEAR(back.red, color.red, 1e-6);
    EXPECT_NEAR(back.green, color.green, 1e-6);
    EXPECT_NEAR(back.blue, color.blue, 1e-6);
    EXPECT_EQ(back.alpha, 0.25);
    EXPECT_NEAR((RGBColor{1, 1, 1, 1}.oklab().L), 1, 1e-6);
}

TEST(RGBColor, GamutTestHasHalfAStepOfTolerance) {
    struct Case {
        RGBColor color;
        bool inside;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{1.001, 0.5, 0.2, 1}, true}, {{1 + 1.0 / 510, 0, -1.0 / 510, 1}, true},
        {{1.0021, 0, 0, 1}, false},   {{0, -0.0021, 0, 1}, false},
        {{nan, 0, 0, 1}, false},      {{0, 0, 0, 7}, true},  // alpha is not tested
    };
    for (const Case& c : cases) EXPECT_EQ(c.color.isInSRGB(), c.inside) << c.color.red << " " << c.color.green;
}

TEST(RGBColor, MappingIntoSRGB) {
    // Inside the tolerance: clamped only, alpha too.
    EXPECT_EQ((RGBColor{1.001, 0.5, 0.2, 1.5}.mappedToSRGB()), (RGBColor{1, 0.5, 0.2, 1}));

    const RGBColor p3Green = RGBColor::fromDisplayP3(0, 1, 0, 1);
    EXPECT_NEAR(p3Green.red, -0.512, 5e-4);
    EXPECT_NEAR(p3Green.green, 1.018, 5e-4);
    EXPECT_NEAR(p3Green.blue, -0.311, 5e-4);
    const RGBColor mapped = p3Green.mappedToSRGB();
    EXPECT_NEAR(mapped.red, 0, 5e-5);
    EXPECT_NEAR(mapped.green, 0.9858, 5e-5);
    EXPECT_NEAR(mapped.blue, 0.1597, 5e-5);
    EXPECT_EQ(p3Green.hex(), "#00FB29");
    EXPECT_FALSE(p3Green.isInSRGB());
    const auto p3 = p3Green.displayP3();
    EXPECT_NEAR(p3[0], 0, 1e-9);
    EXPECT_NEAR(p3[1], 1, 1e-9);
    EXPECT_NEAR(p3[2], 0, 1e-9);

    struct Case {
        RGBColor color;
        RGBColor mapped;
    };
    const Case cases[] = {
        {{1.5, 1.5, 1.2, 0.5}, {1, 1, 1, 0.5}},  // lightness above 1: white
        {{-0.3, -0.2, 0.1, 2}, {0, 0, 0, 1}},    // lightness below 0: black
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.color.isInSRGB());
        EXPECT_EQ(c.color.mappedToSRGB(), c.mapped);
    }
}

}  // namespace rgb_color_test
}  // namespace nimbril
