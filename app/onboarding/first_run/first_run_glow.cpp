#include "app/onboarding/first_run/first_run_glow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nimbril {
namespace {

double size(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 100000.0) : 0.0; }

// One box pass along a line of `count` pixels `stride` apart, through `line` as scratch.
void boxPass(std::uint32_t* first, int count, int stride, int half, std::vector<std::uint32_t>& line) {
    line.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = first[static_cast<std::ptrdiff_t>(i) * stride];
    const std::uint32_t span = static_cast<std::uint32_t>(2 * half + 1);
    std::uint32_t sums[4] = {0, 0, 0, 0};
    const auto add = [&](int index, int sign) {
        if (index < 0 || index >= count) return;
        const std::uint32_t pixel = line[static_cast<std::size_t>(index)];
        for (int c = 0; c < 4; ++c) {
            const std::uint32_t channel = (pixel >> (8 * c)) & 0xffu;
            sums[c] = sign > 0 ? sums[c] + channel : sums[c] - channel;
        }
    };
    for (int i = -half; i < half; ++i) add(i, 1);
    for (int i = 0; i < count; ++i) {
        add(i + half, 1);
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) out |= ((sums[c] + span / 2) / span) << (8 * c);
        first[static_cast<std::ptrdiff_t>(i) * stride] = out;
        add(i - half, -1);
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
