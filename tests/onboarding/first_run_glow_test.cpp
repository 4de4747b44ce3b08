// The glow around the notch as numbers: its two layers and canvas, the turn's steps, and the box
// blur it is softened with.

#include "app/onboarding/first_run/first_run_glow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace nimbril {
namespace first_run_glow_test {

TEST(FirstRunGlowTest, LayersAndCanvasFollowTheOutline) {
    const FirstRunGlow glow = firstRunGlow(200, 32, 1);
    EXPECT_EQ(glow.haze.width, 256);
    EXPECT_EQ(glow.haze.height, 68);
    EXPECT_EQ(glow.haze.blurRadius, 24);
    EXPECT_DOUBLE_EQ(glow.haze.opacity, 0.75);
    EXPECT_EQ(glow.rim.width, 208);
    EXPECT_EQ(glow.rim.height, 38);
    EXPECT_EQ(glow.rim.blurRadius, 4);
    EXPECT_DOUBLE_EQ(glow.rim.opacity, 1);
    EXPECT_EQ(glow.canvasWidth, 440);
    EXPECT_EQ(glow.canvasHeight, 152);
}

struct IntensityCase {
    double intensity;
    double rim;
};

class GlowIntensityTest : public ::testing::TestWithParam<IntensityCase> {};

TEST_P(GlowIntensityTest, IntensityScalesBothLayersWithinZeroToOne) {
    const FirstRunGlow glow = firstRunGlow(100, 30, GetParam().intensity);
    EXPECT_DOUBLE_EQ(glow.rim.opacity, GetParam().rim);
    EXPECT_DOUBLE_EQ(glow.haze.opacity, 0.75 * GetParam().rim);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlowIntensityTest,
                         ::testing::Values(IntensityCase{1, 1}, IntensityCase{0.45, 0.45}, IntensityCase{0, 0},
                                         IntensityCase{-1, 0}, IntensityCase{3, 1},
                                         IntensityCase{std::numeric_limits<double>::quiet_NaN(), 0}));

TEST(FirstRunGlowTest, ABrokenSizeCountsAsNone) {
    const FirstRunGlow glow = firstRunGlow(-5, std::numeric_limits<double>::infinity(), 1);
    EXPECT_EQ(glow.rim.width, 8);
    EXPECT_EQ(glow.rim.height, 6);
    EXPECT_EQ(glow.canvasWidth, 240);
}

struct StepCase {
    double phase;
    int step;
};

class GlowTurnStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(GlowTurnStepTest, PhasesFallOnFourDegreeSteps) { EXPECT_EQ(glowTurnStep(GetParam().phase), GetParam().step); }

INSTANTIATE_TEST_SUITE_P(Cases, GlowTurnStepTest,
                         ::testing::Values(StepCase{0, 0}, StepCase{0.5, 45}, StepCase{0.9999, 89}, StepCase{1, 0},
                                         StepCase{1.25, 22}, StepCase{-0.25, 67}, StepCase{1.0 / 90, 1},
                                         StepCase{std::numeric_limits<double>::infinity(), 0}));

TEST(FirstRunGlowTest, BoxWidthsGrowWithTheRadiusAndScale) {
    EXPECT_EQ(glowBoxHalfWidth(0, 1), 0);
    EXPECT_EQ(glowBoxHalfWidth(-3, 1), 0);
    EXPECT_EQ(glowBoxHalfWidth(4, 0), 0);
    EXPECT_EQ(glowBoxHalfWidth(std::numeric_limits<double>::quiet_NaN(), 1), 0);
    EXPECT_EQ(glowBoxHalfWidth(4, 1), 2);
    EXPECT_EQ(glowBoxHalfWidth(24, 1), 12);
    EXPECT_EQ(glowBoxHalfWidth(24, 2), 24);
    EXPECT_EQ(glowBoxHalfWidth(0.5, 1), 1) << "any blur blurs";
}

std::uint32_t alpha(std::uint32_t pixel) { return pixel >> 24; }

TEST(FirstRunGlowTest, ABlurSpreadsALitPixelEvenlyAndKeepsItsWeight) {
    const int w = 21, h = 21;
    std::vector<std::uint32_t> pixels(w * h, 0);
    pixels[10 * w + 10] = 0xFFFFFFFFu;
    boxBlur(pixels, w, h, 2);
    EXPECT_LT(alpha(pixels[10 * w + 10]), 255u);
    EXPECT_GT(alpha(pixels[10 * w + 10]), 0u);
    // Symmetric about the lit pixel, fading with distance.
    EXPECT_EQ(pixels[10 * w + 7], pixels[10 * w + 13]);
    EXPECT_EQ(pixels[7 * w + 10], pixels[13 * w + 10]);
    EXPECT_GT(alpha(pixels[10 * w + 10]), alpha(pixels[10 * w + 12]));
    EXPECT_EQ(pixels[0], 0u) << "the spread of three passes of half-width 2 stops 6 pixels out";
    const auto total =
        std::accumulate(pixels.begin(), pixels.end(), 0.0, [](double sum, std::uint32_t p) { return sum + alpha(p); });
    EXPECT_NEAR(total, 255, 40) << "rounding aside, the blur neither adds nor loses";
    // Premultiplied white stays grey-free: every channel equals the alpha.
    for (std::uint32_t p : pixels) {
        EXPECT_EQ((p >> 16) & 0xFF, alpha(p));
        EXPECT_EQ(p & 0xFF, alpha(p));
    }
}

TEST(FirstRunGlowTest, AnEvenFillStaysEvenAwayFromTheEdges) {
    const int w = 30, h = 30;
    std::vector<std::uint32_t> pixels(w * h, 0x80808080u);
    boxBlur(pixels, w, h, 3);
    EXPECT_EQ(pixels[15 * w + 15], 0x80808080u);
    EXPECT_LT(alpha(pixels[0]), 0x80u) << "outside the image counts as clear";
}

TEST(FirstRunGlowTest, NothingHappensForAnUnfitBufferOrNoWidth) {
    std::vector<std::uint32_t> pixels(10, 0xFFFFFFFFu);
    pixels[4] = 0;
    const auto before = pixels;
    boxBlur(pixels, 4, 4, 2);  // the buffer holds 10 of 16 pixels
    EXPECT_EQ(pixels, before);
    boxBlur(pixels, 5, 2, 0);
    EXPECT_EQ(pixels, before);
    boxBlur(pixels, 5, 2, 1000000);  // a huge box on a small image is bounded
    EXPECT_NE(pixels, before);
}

}  // namespace first_run_glow_test
}  // namespace nimbril
