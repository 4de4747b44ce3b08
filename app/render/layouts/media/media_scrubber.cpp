#include "app/render/layouts/media/media_scrubber.h"

#include <algorithm>
#include <cmath>

#include "app/design/formatting.h"

namespace nimbril {

ScrubberLine scrubberLine(const MediaContent& content, double now) {
    const double duration = content.duration.value_or(0);
    double position = content.position(now).value_or(0);
    if (std::isnan(position)) position = 0;
    ScrubberLine line;
    line.elapsed = Formatting::stopwatch(position);
    if (duration > 0) line.fraction = std::clamp(position / duration, 0.0, 1.0);
    line.remaining = "-" + Formatting::stopwatch(std::max(duration - position, 0.0));
    return line;
}

}  // namespace nimbril
