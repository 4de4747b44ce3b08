#pragma once
// Points and rectangles in the X server's root coordinates: device pixels, y growing downward.

#include <vector>

namespace nimbril {

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(PixelPoint p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool contains(const PixelRect& other) const;
    // The common part; an empty rectangle when they do not meet.
    PixelRect intersected(const PixelRect& other) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A set of pixels as rectangles that do not overlap, as the shape extension takes them.
using PixelRegion = std::vector<PixelRect>;

inline bool regionContains(const PixelRegion& region, PixelPoint p) {
    for (const auto& rect : region)
        if (rect.contains(p)) return true;
    return false;
}

}  // namespace nimbril
