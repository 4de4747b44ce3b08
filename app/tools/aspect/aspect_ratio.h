#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nimbril::AspectRatio {

struct Size {
    double width = 0;
    double height = 0;

    // The size in lowest whole terms: 1920 × 1080 gives 16:9, 1.85 × 1 gives 37:20. Sides must
    // be finite and no larger than kLargestSide, as `parse` gives them.
    std::pair<std::int64_t, std::int64_t> reduced() const;

    friend bool operator==(const Size&, const Size&) = default;
};

// A well-known ratio: how it is written, what it is used for, width over height.
struct Named {
    std::string_view label;
    std::string_view name;
    double value = 0;

    friend bool operator==(const Named&, const Named&) = default;
};

// A common size in pixels.
struct Preset {
    std::string_view name;
    std::int64_t width = 0;
    std::int64_t height = 0;

    friend bool operator==(const Preset&, const Preset&) = default;
};

// The largest side a field reads: scaled by up to a thousand to reduce it, a side must still fit
// a 64-bit integer.
inline constexpr double kLargestSide = 1e15;
// The smallest: a reduction sees sides to a thousandth, so a smaller one would reduce to nothing
// (and its ratio to another side to infinity).
inline constexpr double kSmallestSide = 0.001;

extern const std::array<Named, 20> standard;
extern const std::array<Preset, 35> presets;

// A field's numbers: "1920", "1920×1080", "16:9", "1,5" (a decimal comma), "1920px", "1,080".
// Nothing unless every number is from kSmallestSide to kLargestSide, and there are one or two.
struct Reading {
    double first = 0;
    std::optional<double> second;

    friend bool operator==(const Reading&, const Reading&) = default;
};
std::optional<Reading> parse(std::string_view text);

// The nearest well-known ratio within half a percent, the earlier one on a tie.
std::optional<Named> named(double ratio);
// The presets with the same reduced ratio, in list order.
std::vector<Preset> presetsMatching(const Size& size);
// A length to the nearest tenth in the person's locale, without grouping: "720", "607.5".
std::string side(double length);
// "1280 × 720".
std::string sizeText(double width, double height);

}  // namespace nimbril::AspectRatio
