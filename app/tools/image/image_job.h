#pragma once

#include <cstdint>
#include <optional>

#include "app/tools/image/image_format.h"

namespace nimbril {

// A width and height in pixels.
struct PixelSize {
    std::int64_t width = 0;
    std::int64_t height = 0;

    std::int64_t longest() const { return width > height ? width : height; }
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// How an image is sized: by a factor, to a longest side, or as it is. Never enlarged.
struct ImageResize {
    enum class Kind { original, scale, longestSide };
    Kind kind = Kind::original;
    double factor = 1;
    std::int64_t pixels = 0;

    static ImageResize original() { return {}; }
    static ImageResize scale(double factor) { return {Kind::scale, factor, 0}; }
    static ImageResize longestSide(std::int64_t pixels) { return {Kind::longestSide, 1, pixels}; }

    // The smaller size for an upright size, each side rounded (halves away from zero) and at
    // least 1; none when nothing would shrink.
    std::optional<PixelSize> target(const PixelSize& upright) const;

    friend bool operator==(const ImageResize&, const ImageResize&) = default;
};

// One image job: the format to write (none keeps each file's), the size, a quality from 0 to 1
// for lossy formats (none: none asked for), whether location and camera details go, and whether
// the result is kept only when smaller.
struct ImageJob {
    std::optional<ImageFormat> format;
    ImageResize resize;
    std::optional<double> quality;
    bool strip = false;
    bool onlyIfSmaller = false;

    friend bool operator==(const ImageJob&, const ImageJob&) = default;
};

}  // namespace nimbril
