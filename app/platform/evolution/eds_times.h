#pragma once

#include <optional>

#include <libecal/libecal.h>

namespace nimbril {

// The zone that all-day and floating times are read in: the one the application counts days in
// (ICU's current zone), as the data server's built-in zone of that name; UTC when it has none.
ICalTimezone* edsLocalZone();

// Seconds since 1970 of a time property's value (DUE, DTSTART…), each kind in its own zone: a
// date alone is the start of that day locally, a floating time local, a UTC time UTC, and a time
// with a TZID in that zone (the built-in one, else the calendar's own definition). None for a
// property without a usable time.
std::optional<double> edsPropertySeconds(ICalProperty* property, ICalTime* time, ECalClient* client);

}  // namespace nimbril
