#include "app/platform/x11/pixel_geometry.h"

#include <algorithm>

namespace nimbril {

bool PixelRect::contains(const PixelRect& other) const {
    return !isEmpty() && !other.isEmpty() && other.x >= x && other.y >= y && other.x + other.width <= x + width &&
           other.y + other.height <= y + height;
}

PixelRect PixelRect::intersected(const PixelRect& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width);
    const int bottom = std::min(y + height, other.y + other.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace nimbril
