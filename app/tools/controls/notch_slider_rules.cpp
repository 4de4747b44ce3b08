#include "app/tools/controls/notch_slider_rules.h"

#include <algorithm>
#include <cmath>

namespace nimbril {

double NotchSliderRules::fraction(double value) const {
    if (!(lower < upper) || std::isnan(value)) {
        return 0;
    }
    return (std::clamp(value, lower, upper) - lower) / (upper - lower);
}

double NotchSliderRules::candidate(double x, double width, double knob) const {
    const double p = std::clamp((x - knob / 2) / std::max(width - knob, 1.0), 0.0, 1.0);
    return lower + (std::isnan(p) ? 0 : p) * (upper - lower);
}

std::optional<double> NotchSliderRules::set(double candidate, double current) const {
    if (std::isnan(candidate)) {
        return std::nullopt;
    }
    const double snapped = step > 0 && std::isfinite(step) ? step * std::round(candidate / step) : candidate;
    // Equal or swapped bounds: the lower bound wins, as the drawing puts the knob there.
    const double clamped = upper > lower ? std::min(upper, std::max(lower, snapped)) : lower;
    if (clamped == current) {
        return std::nullopt;
    }
    return clamped;
}

}  // namespace nimbril
