#pragma once

#include <map>
#include <optional>
#include <string>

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

// Zones by TZID that the caller fetched from the calendar beforehand (borrowed).
using EdsZones = std::map<std::string, ICalTimezone*, std::less<>>;

// As above, with the calendar's own zones looked up in `zones` instead of asked of the data
// server, so that nothing waits on D-Bus: a TZID found in neither reads as the time's own zone.
std::optional<double> edsPropertySeconds(ICalProperty* property, ICalTime* time, const EdsZones& zones);

// The property's TZID when it names no zone libical has built in: one to fetch from the calendar
// before its times are read.
std::optional<std::string> edsZoneToFetch(ICalProperty* property);

}  // namespace nimbril
