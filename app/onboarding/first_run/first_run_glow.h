#pragma once

#include <cstdint>
#include <span>

namespace nimbril {

// The onboarding's glow around the notch as numbers: two copies of the outline, a wide soft
// haze and a tight rim, laid at the top of a canvas larger than the outline so the blur has
// room, and turning once every nine seconds.
struct FirstRunGlow {
    struct Layer {
        double width = 0;
        double height = 0;
        double blurRadius = 0;
        double opacity = 0;
    };

    static constexpr double kTurnSeconds = 9;
    static constexpr double kCanvasExtraWidth = 240;
    static constexpr double kCanvasExtraHeight = 120;
    // How finely the turn is drawn: a new picture every 4 degrees, 10 a second (soft colours
    // hide the steps, and a software renderer draws less).
    static constexpr int kTurnSteps = 90;

    Layer haze;
    Layer rim;
    double canvasWidth = 0;
    double canvasHeight = 0;
};

// The glow of an outline `width` × `height` at `intensity` (clamped to 0…1; what is not a
// number shows nothing); a negative or non-finite size counts as 0.
FirstRunGlow firstRunGlow(double width, double height, double intensity);

// The step of the turn a phase in [0, 1) falls on; other phases wrap, non-finite ones give 0.
int glowTurnStep(double phase);

// The half-width of each of three box passes that together spread like a blur of `radius`
// points at `scale` pixels a point (0 for no blur).
int glowBoxHalfWidth(double radius, double scale);

// Three passes of a box blur across and down a premultiplied ARGB image, `width` × `height`
// pixels of 32 bits, row after row; outside the image counts as clear. Does nothing when the
// buffer does not hold the image or `halfWidth` is not positive.
void boxBlur(std::span<std::uint32_t> pixels, int width, int height, int halfWidth);

}  // namespace nimbril
