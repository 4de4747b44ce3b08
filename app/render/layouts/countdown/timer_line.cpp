#include "app/render/layouts/countdown/timer_line.h"

#include <cmath>

namespace nimbril::TimerLine {

double fraction(const CountdownContent& content, double now) {
    const double share = content.elapsedFraction(now).value_or(0);
    return std::isfinite(share) ? share : 0;
}

double opacity(const CountdownContent& content, bool dimmed) {
    if (dimmed) return 0.36;
    return content.pausedRemaining ? 0.6 : 1;
}

bool ticks(const CountdownContent& content) { return !content.pausedRemaining && content.startedAt; }

}  // namespace nimbril::TimerLine
