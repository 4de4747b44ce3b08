// The glow around the notch as numbers: its two layers and canvas, the turn's steps, and the box
// blur it is softened with.

#include "app/onboarding/first_run/first_run_glow.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Each pass, rows then columns, three times: every pixel becomes the rounded mean of the box about
// it, channel by channel, with pixels past the edge counting as clear. Summed directly here.
std::vector<std::uint32_t> blurredByHand(std::vector<std::uint32_t> pixels, int w, int h, int half) {
    half = std::min(half, std::max(w, h));
    const auto pass = [&](int count, auto at) {
        std::vector<std::uint32_t> line(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = at(i);
        for (int i = 0; i < count; ++i) {
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                std::uint32_t sum = 0;
                for (int j = i - half; j <= i + half; ++j)
                    if (j >= 0 && j < count) sum += (line[static_cast<std::size_t>(j)] >> (8 * c)) & 0xFFu;
                const auto span = static_cast<std::uint32_t>(2 * half + 1);
                out |= ((sum + span / 2) / span) << (8 * c);
            }
            at(i) = out;
        }
    };
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < h; ++y)
            pass(w, [&](int x) -> std::uint32_t& { return pixels[static_cast<std::size_t>(y * w + x)]; });
        for (int x = 0; x < w; ++x)
            pass(h, [&](int y) -> std::uint32_t& { return pixels[static_cast<std::size_t>(y * w + x)]; });
    }
    return pixels;
}

TEST(FirstRunGlowTest, EveryPixelIsTheRoundedMeanOfItsBox) {
    // Odd sizes, a box wider than a side, one-pixel lines, and channels that differ in each pixel.
    const struct Case {
        int w, h, half;
    } cases[] = {{17, 9, 1}, {17, 9, 4}, {9, 17, 8}, {13, 5, 7}, {6, 6, 40}, {1, 12, 3}, {12, 1, 2}, {1, 1, 5}};
    std::uint32_t seed = 12345;
    for (const Case& c : cases) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.w * c.h));
        for (std::uint32_t& pixel : pixels) {
            seed = seed * 1664525u + 1013904223u;
            pixel = seed;
        }
        const auto expected = blurredByHand(pixels, c.w, c.h, c.half);
        boxBlur(pixels, c.w, c.h, c.half);
        EXPECT_EQ(pixels, expected) << c.w << "x" << c.h << " half " << c.half;
    }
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
