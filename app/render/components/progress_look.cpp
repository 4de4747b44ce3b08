#include "app/render/components/progress_look.h"

#include <algorithm>
#include <cmath>

namespace nimbril::ProgressLook {

bool isIndeterminate(double fraction) { return std::isnan(fraction); }

double barShare(double fraction) { return std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0); }

double ringShare(double fraction) {
    return std::isnan(fraction) ? kRingLeastArc : std::clamp(fraction, kRingLeastArc, 1.0);
}

}  // namespace nimbril::ProgressLook
