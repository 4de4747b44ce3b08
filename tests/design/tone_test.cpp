#include "app/design/tone.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/design/color_mix.h"
#include "app/design/icon_tint_colors.h"
#include "app/design/notch_palette.h"

namespace nimbril {
namespace tone_test {

TEST(ToneTest, DecodesOnlyTheFourLowerCaseNames) {
    struct Case {
        const char* text;
        std::optional<Tone> tone;
    };
    const Case cases[] = {
        {"neutral", Tone::Neutral},   {"positive", Tone::Positive}, {"warning", Tone::Warning},
        {"critical", Tone::Critical}, {"Positive", std::nullopt},   {"POSITIVE", std::nullopt},
        {" positive", std::nullopt},  {"danger", std::nullopt},     {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(toneFromName(c.text), c.tone) << c.text;
    for (Tone tone : kAllTones) EXPECT_EQ(toneFromName(rawValue(tone)), tone);
}

TEST(ToneTest, ColoursOfTonesAndOfStates) {
    struct Case {
        VeskState state;
        Tone tone;
        Rgba color;
    };
    const Rgba positive{0.26, 0.85, 0.45, 1}, warning{1.0, 0.73, 0.2, 1}, critical{1.0, 0.39, 0.36, 1};
    const Case cases[] = {
        {VeskState::Idle, Tone::Neutral, NotchPalette::primary},
        {VeskState::Running, Tone::Neutral, NotchPalette::primary},
        {VeskState::Attention, Tone::Warning, warning},
        {VeskState::Stalled, Tone::Warning, warning},
        {VeskState::Success, Tone::Positive, positive},
        {VeskState::Failure, Tone::Critical, critical},
        {VeskState::Stale, Tone::Neutral, NotchPalette::primary},
        {VeskState::Offline, Tone::Neutral, NotchPalette::primary},
        {VeskState::Empty, Tone::Neutral, NotchPalette::primary},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tone(c.state), c.tone) << rawValue(c.state);
        EXPECT_EQ(color(tone(c.state)), c.color) << rawValue(c.state);
    }
}

TEST(IconTintColorsTest, GrayDrawsSecondaryButFillsLikeWhite) {
    EXPECT_EQ(color(IconTint::Gray), NotchPalette::secondary);
    EXPECT_EQ(fill(IconTint::Gray), NotchPalette::primary);
    EXPECT_EQ(color(IconTint::White), NotchPalette::primary);
    EXPECT_EQ(fill(IconTint::White), NotchPalette::primary);
    // Every coloured tint is opaque in both forms, and its fill is a colour of its own.
    for (IconTint tint : allIconTints) {
        if (tint == IconTint::White || tint == IconTint::Gray) continue;
        EXPECT_EQ(color(tint).opacity, 1) << name(tint);
        EXPECT_EQ(fill(tint).opacity, 1) << name(tint);
        EXPECT_NE(color(tint), fill(tint)) << name(tint);
    }
}

// The hover look of the peek's buttons: a mix towards white in OKLab, where the midpoint of
// black and white is a perceptual mid grey (sRGB 0.39, darker than the 0.5 of a plain average).
TEST(ToneTest, MixingTowardWhiteIsPerceptualAndMakesTheColourOpaqueAlongTheWay) {
    struct Case {
        const char* name;
        Rgba from;
        double by;
        Rgba to;
    };
    const Case cases[] = {
        {"nothing", {1, 0.6, 0.2, 1}, 0, {1, 0.6, 0.2, 1}},
        {"all the way", {1, 0.6, 0.2, 0.5}, 1, {1, 1, 1, 1}},
        {"half of black", {0, 0, 0, 1}, 0.5, {0.389, 0.389, 0.389, 1}},
        {"a white wash", white(0.13), 0.08, white(0.13 + 0.87 * 0.08)},
        {"beyond the range", {0, 0, 0, 1}, 3, {1, 1, 1, 1}},
        {"not a number", {0.2, 0.4, 0.6, 1}, std::nan(""), {0.2, 0.4, 0.6, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rgba mixed = mixedTowardWhite(c.from, c.by);
        EXPECT_NEAR(mixed.red, c.to.red, 0.002);
        EXPECT_NEAR(mixed.green, c.to.green, 0.002);
        EXPECT_NEAR(mixed.blue, c.to.blue, 0.002);
        EXPECT_NEAR(mixed.opacity, c.to.opacity, 1e-9);
    }
}

}  // namespace tone_test
}  // namespace nimbril
