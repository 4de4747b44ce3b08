#include "app/platform/evolution/eds_times.h"

#include <memory>
#include <string>
#include <string_view>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace nimbril {

ICalTimezone* edsLocalZone() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    zone->getID(id);
    std::string name;
    id.toUTF8String(name);
    if (ICalTimezone* builtin = i_cal_timezone_get_builtin_timezone(name.c_str())) return builtin;
    return i_cal_timezone_get_utc_timezone();
}

namespace {

// The moment in the zone the property's TZID names, as `lookup` finds a zone not built in.
template <typename Lookup>
std::optional<double> secondsIn(ICalProperty* property, ICalTime* time, const Lookup& lookup) {
    if (!time || i_cal_time_is_null_time(time)) return std::nullopt;
    if (i_cal_time_is_date(time)) return static_cast<double>(i_cal_time_as_timet_with_zone(time, edsLocalZone()));
    if (i_cal_time_is_utc(time)) return static_cast<double>(i_cal_time_as_timet(time));
    ICalTimezone* zone = nullptr;
    if (ICalParameter* tzid = property ? i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER) : nullptr) {
        const char* name = i_cal_parameter_get_tzid(tzid);
        if (name) zone = i_cal_timezone_get_builtin_timezone(name);
        if (!zone && name) zone = lookup(name);
        g_object_unref(tzid);
    }
    if (!zone) zone = i_cal_time_get_timezone(time);
    if (!zone) zone = edsLocalZone();  // floating: the wall clock here
    return static_cast<double>(i_cal_time_as_timet_with_zone(time, zone));
}

}  // namespace

std::optional<double> edsPropertySeconds(ICalProperty* property, ICalTime* time, ECalClient* client) {
    return secondsIn(property, time, [client](const char* name) -> ICalTimezone* {
        return client ? e_cal_client_tzlookup_cb(name, client, nullptr, nullptr) : nullptr;
    });
}

std::optional<double> edsPropertySeconds(ICalProperty* property, ICalTime* time, const EdsZones& zones) {
    return secondsIn(property, time, [&zones](const char* name) -> ICalTimezone* {
        const auto found = zones.find(std::string_view(name));
        return found == zones.end() ? nullptr : found->second;
    });
}

std::optional<std::string> edsZoneToFetch(ICalProperty* property) {
    if (!property) return std::nullopt;
    ICalParameter* tzid = i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER);
    if (!tzid) return std::nullopt;
    std::optional<std::string> result;
    const char* name = i_cal_parameter_get_tzid(tzid);
    if (name && *name && !i_cal_timezone_get_builtin_timezone(name)) result = name;
    g_object_unref(tzid);
    return result;
}

}  // namespace nimbril
