#include "app/platform/calendar/eds_event_expansion.h"

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace nimbril {
namespace {

// Steps one rule may take before it gives up: years of a daily event, days of one every minute.
constexpr int kMostSteps = 100000;
constexpr double kDay = 86400;

// An event's start with the zone it is read in.
struct Start {
    icaltimetype time;
    icaltimezone* zone;  // null: UTC, floating or a date
};

// A time given its own zone (an RDATE's or EXDATE's TZID) reads in that; else in the event's.
double secondsOf(const Start& start, icaltimetype time) {
    return edsSeconds(time, time.zone ? const_cast<icaltimezone*>(time.zone) : start.zone);
}

std::optional<Start> startOf(icalcomponent* event, const EdsZones& zones) {
    icalproperty* property = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!property) return std::nullopt;
    const icaltimetype time = icalproperty_get_dtstart(property);
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time)) return std::nullopt;
    icaltimezone* zone = time.is_date || icaltime_is_utc(time) ? nullptr : edsPropertyZone(property, zones);
    return Start{time, zone};
}

// How long each occurrence lasts: whole days for a date, else seconds.
struct Length {
    int days = 0;
    double seconds = 0;
};

Length lengthOf(icalcomponent* event, const Start& start, const EdsZones& zones) {
    Length length;
    if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        const icaltimetype time = icalproperty_get_dtend(end);
        if (!icaltime_is_null_time(time) && icaltime_is_valid_time(time)) {
            if (start.time.is_date && time.is_date) {
                // Both read as midnight UTC: whole days apart.
                length.days =
                    static_cast<int>(std::lround((icaltime_as_timet(time) - icaltime_as_timet(start.time)) / kDay));
            } else if (const auto seconds = edsPropertySeconds(end, zones)) {
                length.seconds = *seconds - secondsOf(start, start.time);
            }
            return length;
        }
    }
    if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype value = icalproperty_get_duration(duration);
        if (start.time.is_date && !value.hours && !value.minutes && !value.seconds)
            length.days = static_cast<int>((value.is_neg ? -1 : 1) * (value.days + 7 * value.weeks));
        else
            length.seconds = icaldurationtype_as_int(value);
        return length;
    }
    // A date alone lasts its day; a time alone is a moment.
    if (start.time.is_date) length.days = 1;
    return length;
}

double endOf(const Start& start, icaltimetype occurrence, const Length& length) {
    if (occurrence.is_date) {
        icaltime_adjust(&occurrence, length.days, 0, 0, 0);
        return edsSeconds(occurrence, nullptr);
    }
    return secondsOf(start, occurrence) + length.seconds;
}

// The times of a rule from the event's start on, up to `to`.
template <typename Each>
void stepRule(const icalrecurrencetype& rule, const Start& start, double to, const Each& each) {
    icalrecur_iterator* steps = icalrecur_iterator_new(rule, start.time);
    if (!steps) return;
    for (int step = 0; step < kMostSteps; ++step) {
        const icaltimetype time = icalrecur_iterator_next(steps);
        if (icaltime_is_null_time(time)) break;
        if (secondsOf(start, time) >= to) break;
        each(time);
    }
    icalrecur_iterator_free(steps);
}

// A time of RDATE or EXDATE in the event's own terms: a date for a date event, else a moment.
icaltimetype timeIn(const Start& start, icalproperty* property, icaltimetype time, const EdsZones& zones) {
    if (start.time.is_date || time.is_date || icaltime_is_utc(time)) return time;
    if (icaltimezone* zone = edsPropertyZone(property, zones)) return icaltime_set_timezone(&time, zone);
    return time;
}

using Day = std::tuple<int, int, int>;

}  // namespace

std::optional<std::pair<double, double>> edsEventSpan(icalcomponent* event, const EdsZones& zones) {
    const auto start = startOf(event, zones);
    if (!start) return std::nullopt;
    const double first = secondsOf(*start, start->time);
    return std::pair{first, std::max(first, endOf(*start, start->time, lengthOf(event, *start, zones)))};
}

std::vector<EdsOccurrence> edsOccurrences(icalcomponent* event, double from, double to, const EdsZones& zones) {
    std::vector<EdsOccurrence> list;
    const auto start = startOf(event, zones);
    if (!start) return list;
    const Length length = lengthOf(event, *start, zones);
    // Every start by its moment, with its wall-clock time for the length of a day.
    std::map<double, icaltimetype> starts;
    const auto keep = [&](icaltimetype time) { starts.emplace(secondsOf(*start, time), time); };
    keep(start->time);
    for (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); rule;
         rule = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
        stepRule(icalproperty_get_rrule(rule), *start, to, keep);
    for (icalproperty* date = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); date;
         date = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(date);
        const icaltimetype time = icaltime_is_null_time(value.time) ? value.period.start : value.time;
        if (!icaltime_is_null_time(time) && icaltime_is_valid_time(time)) keep(timeIn(*start, date, time, zones));
    }
    // What is taken away: moments, and for a date given to a timed event, that whole day here.
    std::set<double> excluded;
    std::set<Day> excludedDays;
    for (icalproperty* date = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); date;
         date = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype time = icalproperty_get_exdate(date);
        if (icaltime_is_null_time(time)) continue;
        if (time.is_date && !start->time.is_date)
            excludedDays.insert({time.year, time.month, time.day});
        else
            excluded.insert(secondsOf(*start, timeIn(*start, date, time, zones)));
    }
    for (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_EXRULE_PROPERTY); rule;
         rule = icalcomponent_get_next_property(event, ICAL_EXRULE_PROPERTY))
        stepRule(icalproperty_get_exrule(rule), *start, to,
                 [&](icaltimetype time) { excluded.insert(secondsOf(*start, time)); });
    icaltimezone* local = edsLocalZone();
    for (const auto& [seconds, time] : starts) {
        if (seconds >= to) break;
        if (excluded.count(seconds)) continue;
        if (!excludedDays.empty()) {
            const icaltimetype here = icaltime_from_timet_with_zone(static_cast<time_t>(seconds), 0, local);
            if (excludedDays.count({here.year, here.month, here.day})) continue;
        }
        const double end = std::max(seconds, endOf(*start, time, length));
        // A moment counts where it lies; anything longer when it overlaps.
        const bool overlaps = end > seconds ? end > from : seconds >= from;
        if (overlaps) list.push_back({seconds, end, static_cast<bool>(start->time.is_date)});
    }
    return list;
}

}  // namespace nimbril
