#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sources/builtins/clock/clock_places.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

// The world clock's cards: a live clock for a place with how far it is from this computer's time,
// and the card of an entry that names no place. Made anew for each emit; pure.
struct ClockPresenter {
    std::string local;   // this computer's zone identifier
    std::string locale;  // an ICU locale id for zone names; empty for the current one

    ShownVesk vesk(const ClockPlaces::Place& place, double at) const;
    ShownVesk unknown(std::string_view text) const;
    // "Yesterday", "Today", "Tomorrow", '+2 days' or '-2 days': the place's date against the local one.
    std::string dayText(std::string_view zone, double at) const;
    // The next moment after `after` at which a card's texts can change: midnight in each zone,
    // 06:00 and 18:00 in each place, or a daylight-saving change; none when nothing is ahead.
    std::optional<double> nextChange(const std::vector<ClockPlaces::Place>& places, double after) const;

    // Whole days from the local date to the place's date at `at`; 0 when either is unknown.
    static int dayOffset(std::string_view zone, std::string_view localZone, double at);
    // "UTC", 'UTC+5:30', 'UTC−3' (with the minus sign U+2212).
    static std::string utcText(double secondsFromGMT);
    // 06:00 to 17:59 in the zone.
    static bool isDaytime(std::string_view zone, double at);
};

}  // namespace nimbril
