#include "app/notch/options/option_stepper.h"

#include <algorithm>
#include <cmath>

namespace nimbril::OptionStepper {

namespace {

// A value that is not a number steps as if it were the minimum.
double usable(double value, double minimum) { return std::isfinite(value) ? value : minimum; }

}  // namespace

double minusTarget(double value, double minimum) {
    const double v = usable(value, minimum);
    const double step = v > 60 ? 15 : v > 10 ? 5 : 1;
    return std::max(minimum, step * std::ceil(v / step) - step);
}

bool minusEnabled(double value, double minimum) { return minimum < usable(value, minimum); }

double plusTarget(double value, double minimum) {
    const double v = usable(value, minimum);
    const double step = v >= 60 ? 15 : v >= 10 ? 5 : 1;
    return std::max(minimum, step + step * std::floor(v / step));
}

double minimum(const PreferenceDefinition& definition) {
    const double* fallback = definition.defaultValue ? std::get_if<double>(&*definition.defaultValue) : nullptr;
    return fallback && *fallback >= 1 ? 1 : 0;
}

}  // namespace nimbril::OptionStepper
