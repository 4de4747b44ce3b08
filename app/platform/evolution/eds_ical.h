#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <libical/ical.h>

namespace nimbril {

// Reading the data server's iCalendar texts with libical.

struct EdsComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using EdsComponent = std::unique_ptr<icalcomponent, EdsComponentFree>;

// The component of `kind` (VEVENT, VTODO) a text from the bus holds, the one that is no moved
// occurrence when it holds several; null for a text too long, nested too deep or unreadable.
EdsComponent edsParse(std::string_view text, icalcomponent_kind kind);

// Each component of `kind` a text from the bus holds (one alone, or those of a VCALENDAR), as
// text of its own; none for a text too long, nested too deep or unreadable.
std::vector<std::string> edsComponentTexts(std::string_view text, icalcomponent_kind kind);

// Time zones by TZID, owned.
class EdsZones {
public:
    EdsZones() = default;
    EdsZones(const EdsZones&) = delete;
    EdsZones& operator=(const EdsZones&) = delete;
    ~EdsZones();
    // Adds the zone a VTIMEZONE text defines under `tzid`; false when the text defines none.
    bool add(const std::string& tzid, std::string_view text);
    icaltimezone* find(std::string_view tzid) const;
    bool has(std::string_view tzid) const { return m_zones.count(std::string(tzid)) > 0; }

private:
    std::map<std::string, icaltimezone*, std::less<>> m_zones;
};

// The zone that all-day and floating times are read in: the one the application counts days in
// (ICU's current zone), as libical's built-in zone of that name; UTC when it has none.
icaltimezone* edsLocalZone();

// The zone a TZID names: libical's own, else one of `zones`; null for neither.
icaltimezone* edsZoneNamed(std::string_view tzid, const EdsZones& zones);

// The zone of a time property (its TZID's), or null: UTC, floating or a date alone.
icaltimezone* edsPropertyZone(icalproperty* property, const EdsZones& zones);

// Seconds since 1970 of `time` read in `zone`: a date alone is the start of that day locally, a
// floating time local, a UTC time UTC, else in `zone` (the local one when null).
double edsSeconds(icaltimetype time, icaltimezone* zone);

// Seconds since 1970 of a time property's value (DUE, DTSTART...), each kind in its own zone as
// above; a TZID found nowhere reads as local. None for a property without a usable time.
std::optional<double> edsPropertySeconds(icalproperty* property, const EdsZones& zones);

// The property's TZID when it names no zone libical has built in: one to fetch from the calendar
// before its times are read.
std::optional<std::string> edsZoneToFetch(icalproperty* property);

// A moment as the data server's query language writes it ("20300107T090000Z").
std::string edsQueryTime(std::time_t moment);

}  // namespace nimbril
