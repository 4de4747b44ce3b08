#include "app/tools/image/image_job.h"

#include <algorithm>
#include <cmath>

namespace nimbril {

std::optional<PixelSize> ImageResize::target(const PixelSize& upright) const {
    const std::int64_t longest = upright.longest();
    if (longest <= 0) return std::nullopt;
    double by = 0;
    switch (kind) {
        case Kind::original:
            return std::nullopt;
        case Kind::scale:
            by = factor;
            break;
        case Kind::longestSide:
            by = static_cast<double>(pixels) / static_cast<double>(longest);
            break;
    }
    if (!(by > 0 && by < 1)) return std::nullopt;
    // A side times a factor below 1 stays within the side's own range.
    const auto side = [by](std::int64_t length) {
        return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::round(static_cast<double>(length) * by)));
    };
    return PixelSize{side(upright.width), side(upright.height)};
}

}  // namespace nimbril
