#include "app/onboarding/first_run/first_run_glow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nimbril {
namespace {

double size(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 100000.0) : 0.0; }

// One box pass along a line of `count` pixels `stride` apart, through `line` as scratch: each
// pixel becomes the rounded mean of the `2 * half + 1` pixels about it, those past the line's
// ends counting as transparent. The four channels' sums run side by side, and the window's two
// ends are tested against the line rather than every pixel of it.
void boxPass(std::uint32_t* first, int count, int stride, int half, std::vector<std::uint32_t>& line) {
    line.resize(static_cast<std::size_t>(count));
    std::uint32_t* const copy = line.data();
    for (int i = 0; i < count; ++i) copy[i] = first[static_cast<std::ptrdiff_t>(i) * stride];
    const std::uint32_t span = static_cast<std::uint32_t>(2 * half + 1);
    const std::uint32_t rounding = span / 2;
    std::uint32_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    for (int i = 0, leading = std::min(half, count); i < leading; ++i) {
        const std::uint32_t pixel = copy[i];
        c0 += pixel & 0xffu;
        c1 += (pixel >> 8) & 0xffu;
        c2 += (pixel >> 16) & 0xffu;
        c3 += pixel >> 24;
    }
    std::uint32_t* out = first;
    for (int i = 0; i < count; ++i, out += stride) {
        if (i + half < count) {
            const std::uint32_t entering = copy[i + half];
            c0 += entering & 0xffu;
            c1 += (entering >> 8) & 0xffu;
            c2 += (entering >> 16) & 0xffu;
            c3 += entering >> 24;
        }
        *out = ((c0 + rounding) / span) | (((c1 + rounding) / span) << 8) | (((c2 + rounding) / span) << 16) |
               (((c3 + rounding) / span) << 24);
        if (i - half >= 0) {
            const std::uint32_t leaving = copy[i - half];
            c0 -= leaving & 0xffu;
            c1 -= (leaving >> 8) & 0xffu;
            c2 -= (leaving >> 16) & 0xffu;
            c3 -= leaving >> 24;
        }
    }
}

}  // namespace

FirstRunGlow firstRunGlow(double width, double height, double intensity) {
    const double w = size(width), h = size(height);
    const double strength = std::isfinite(intensity) ? std::clamp(intensity, 0.0, 1.0) : 0.0;
    FirstRunGlow glow;
    glow.haze = {w + 56, h + 36, 24, 0.75 * strength};
    glow.rim = {w + 8, h + 6, 4, strength};
    glow.canvasWidth = w + FirstRunGlow::kCanvasExtraWidth;
    glow.canvasHeight = h + FirstRunGlow::kCanvasExtraHeight;
    return glow;
}

int glowTurnStep(double phase) {
    if (!std::isfinite(phase)) return 0;
    const double turn = phase - std::floor(phase);
    return std::clamp(static_cast<int>(turn * FirstRunGlow::kTurnSteps), 0, FirstRunGlow::kTurnSteps - 1);
}

int glowBoxHalfWidth(double radius, double scale) {
    if (!std::isfinite(radius) || !std::isfinite(scale) || radius <= 0 || scale <= 0) return 0;
    // A blur of radius r spreads about like a bell of deviation r / 2; three boxes of half-width
    // h spread with variance h (h + 1).
    const double deviation = std::min(radius * scale / 2, 1000.0);
    return std::max(1, static_cast<int>(std::lround(std::sqrt(deviation * deviation + 0.25) - 0.5)));
}

void boxBlur(std::span<std::uint32_t> pixels, int width, int height, int halfWidth) {
    if (width <= 0 || height <= 0 || halfWidth <= 0) return;
    if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return;
    // Past the longer side a wider box changes nothing more.
    halfWidth = std::min(halfWidth, std::max(width, height));
    std::vector<std::uint32_t> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            boxPass(pixels.data() + static_cast<std::ptrdiff_t>(y) * width, width, 1, halfWidth, line);
        for (int x = 0; x < width; ++x) boxPass(pixels.data() + x, height, width, halfWidth, line);
    }
}

}  // namespace nimbril
