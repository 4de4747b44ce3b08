#include "app/notch/ear_widths.h"

#include <algorithm>
#include <cmath>

namespace nimbril {
namespace {

double drawnSide(double content, double inner) {
    if (std::isnan(content) || content <= 0) return 0;
    return std::min(std::ceil(content), 240.0) + inner + 12;
}

}  // namespace

EarWidths EarWidths::drawn(bool hasPhysicalNotch) const {
    const double inner = hasPhysicalNotch ? 10 : 6;
    EarWidths result{drawnSide(left, inner), drawnSide(right, inner)};
    if (hasPhysicalNotch && result.left > 0 && result.right > 0 && std::abs(result.left - result.right) <= 44) {
        result.left = result.right = std::max(result.left, result.right);
    }
    return result;
}

double earContentAfterMeasurement(double current, double measured, bool sameSignature) {
    // A measurement that is not a number stands for an ear with nothing to draw.
    if (std::isnan(measured)) measured = 0;
    if (sameSignature && current > measured && current - measured <= 16) return current;
    return measured;
}

}  // namespace nimbril
