#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "app/platform/evolution/eds_ical.h"

namespace nimbril {

// One occurrence of an event, in seconds since 1970.
struct EdsOccurrence {
    double start = 0;
    double end = 0;
    bool isAllDay = false;
    friend bool operator==(const EdsOccurrence&, const EdsOccurrence&) = default;
};

// The first start and the first end of a VEVENT (DTSTART, and DTEND, DURATION or the length a
// start alone implies), with its times in their zones; none without a start.
std::optional<std::pair<double, double>> edsEventSpan(icalcomponent* event, const EdsZones& zones);

// The occurrences of a VEVENT that overlap from..to, in time order: its start and what its RRULE
// and RDATE add, less what EXDATE and EXRULE take away, each as long as the first. Times read in
// their own zones, a date alone as a whole day here; a repeating rule steps on its own wall
// clock, so an occurrence keeps its hour across a change of summer time. Each rule gives at most
// a bounded number of occurrences, so a rule every second from long ago cannot stall a read.
std::vector<EdsOccurrence> edsOccurrences(icalcomponent* event, double from, double to, const EdsZones& zones);

}  // namespace nimbril
