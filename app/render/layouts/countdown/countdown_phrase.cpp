#include "app/render/layouts/countdown/countdown_phrase.h"

#include <cmath>

namespace nimbril {

namespace {

// Past this many seconds after a start the phrase says how long ago it began.
constexpr double kStartedGrace = 45;

}  // namespace

std::string countdownPhrase(double remaining, Formatting::Density style, bool freezesAtTarget, bool ending) {
    using Formatting::Density;
    if (std::isnan(remaining)) {
        remaining = 0;
    }
    if (remaining <= 0) {
        if (ending) {
            return "Ended";
        }
        if (freezesAtTarget || remaining > -kStartedGrace) {
            return "Now";
        }
        const std::string ago = Formatting::duration(-remaining, Density::compact);
        return style == Density::compact ? "-" + ago : "Started " + ago + " ago";
    }
    // Whole minutes above a minute, so the phrase changes only on the minute marks.
    if (remaining > 60) {
        remaining = std::ceil(remaining / 60) * 60;
    }
    const bool regular = style == Density::regular;
    const std::string left = Formatting::duration(remaining, regular || ending ? Density::regular : Density::compact);
    if (!regular) {
        return left;
    }
    return ending ? left + " left" : "in " + left;
}

}  // namespace nimbril
