#pragma once

#include <optional>
#include <string>

#include "app/model/media_content.h"

namespace nimbril {

// The scrubber's line at one tick: "1:05", the bar's share, "-2:13".
struct ScrubberLine {
    std::string elapsed;
    std::optional<double> fraction;  // none: the open-ended bar, for a duration of 0 or none
    std::string remaining;

    bool operator==(const ScrubberLine&) const = default;
};

// The line for the position the content predicts at `now`; a missing duration or position
// counts as 0.
ScrubberLine scrubberLine(const MediaContent& content, double now);

}  // namespace nimbril
