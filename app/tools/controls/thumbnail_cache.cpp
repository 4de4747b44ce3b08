#include "app/tools/controls/thumbnail_cache.h"

#include <algorithm>

namespace nimbril {

namespace {

// Larger sides are no thumbnail; the bound also keeps the integer conversion defined.
constexpr double largestSide = 100000;

bool usableSide(double side) { return std::isfinite(side) && side > 0 && side <= largestSide; }

}  // namespace

std::optional<std::string> thumbnailKey(const std::string& path, double side) {
    if (!usableSide(side)) {
        return std::nullopt;
    }
    return path + "#" + std::to_string(static_cast<long>(side));
}

int thumbnailPixels(double side) { return usableSide(side) ? std::max(1, static_cast<int>(side * 2)) : 0; }

}  // namespace nimbril
