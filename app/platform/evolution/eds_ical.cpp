#include "app/platform/evolution/eds_ical.h"

#include <cstdio>
#include <cstdlib>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace nimbril {
namespace {

// Larger texts are no event a person keeps, and nothing the data server holds nests deeper
// (a VCALENDAR of events with alarms of their own).
constexpr std::size_t kLongestText = 8 * 1024 * 1024;
constexpr int kDeepest = 8;

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Whether the text is short and shallow enough to hand to libical, whose reading and freeing
// follow the nesting.
bool readable(std::string_view text) {
    if (text.size() > kLongestText) return false;
    int depth = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (startsWithIgnoringCase(line, "BEGIN:")) {
            if (++depth > kDeepest) return false;
        } else if (startsWithIgnoringCase(line, "END:")) {
            --depth;
        }
    }
    return true;
}

}  // namespace

EdsComponent edsParse(std::string_view text, icalcomponent_kind kind) {
    if (!readable(text)) return nullptr;
    const std::string copy(text);
    EdsComponent top(icalparser_parse_string(copy.c_str()));
    if (!top) return nullptr;
    if (icalcomponent_isa(top.get()) == kind) return top;
    icalcomponent* chosen = nullptr;
    for (icalcomponent* inner = icalcomponent_get_first_component(top.get(), kind); inner;
         inner = icalcomponent_get_next_component(top.get(), kind)) {
        if (!chosen) chosen = inner;
        if (!icalcomponent_get_first_property(inner, ICAL_RECURRENCEID_PROPERTY)) {
            chosen = inner;
            break;
        }
    }
    if (!chosen) return nullptr;
    icalcomponent_remove_component(top.get(), chosen);
    return EdsComponent(chosen);
}

std::vector<std::string> edsComponentTexts(std::string_view text, icalcomponent_kind kind) {
    std::vector<std::string> texts;
    if (!readable(text)) return texts;
    const std::string copy(text);
    EdsComponent top(icalparser_parse_string(copy.c_str()));
    if (!top) return texts;
    const auto add = [&texts](icalcomponent* component) {
        char* ical = icalcomponent_as_ical_string_r(component);
        if (ical) texts.emplace_back(ical);
        free(ical);
    };
    if (icalcomponent_isa(top.get()) == kind) {
        add(top.get());
        return texts;
    }
    for (icalcomponent* inner = icalcomponent_get_first_component(top.get(), kind); inner;
         inner = icalcomponent_get_next_component(top.get(), kind))
        add(inner);
    return texts;
}

EdsZones::~EdsZones() {
    for (auto& [tzid, zone] : m_zones)
        if (zone) icaltimezone_free(zone, 1);
}

bool EdsZones::add(const std::string& tzid, std::string_view text) {
    EdsComponent component = edsParse(text, ICAL_VTIMEZONE_COMPONENT);
    icaltimezone* zone = nullptr;
    if (component) {
        zone = icaltimezone_new();
        // The zone owns the component once it took it.
        if (icaltimezone_set_component(zone, component.get()))
            component.release();
        else {
            icaltimezone_free(zone, 1);
            zone = nullptr;
        }
    }
    auto& slot = m_zones[tzid];
    if (slot) icaltimezone_free(slot, 1);
    slot = zone;
    return zone != nullptr;
}

icaltimezone* EdsZones::find(std::string_view tzid) const {
    const auto found = m_zones.find(tzid);
    return found == m_zones.end() ? nullptr : found->second;
}

icaltimezone* edsLocalZone() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    zone->getID(id);
    std::string name;
    id.toUTF8String(name);
    if (icaltimezone* builtin = icaltimezone_get_builtin_timezone(name.c_str())) return builtin;
    return icaltimezone_get_utc_timezone();
}

icaltimezone* edsZoneNamed(std::string_view tzid, const EdsZones& zones) {
    if (tzid.empty()) return nullptr;
    const std::string name(tzid);
    if (icaltimezone* builtin = icaltimezone_get_builtin_timezone(name.c_str())) return builtin;
    // "/freeassociation.sourceforge.net/Europe/Berlin" and the like.
    if (name.front() == '/')
        if (icaltimezone* builtin = icaltimezone_get_builtin_timezone_from_tzid(name.c_str())) return builtin;
    return zones.find(tzid);
}

icaltimezone* edsPropertyZone(icalproperty* property, const EdsZones& zones) {
    icalparameter* tzid = property ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
    const char* name = tzid ? icalparameter_get_tzid(tzid) : nullptr;
    return name ? edsZoneNamed(name, zones) : nullptr;
}

double edsSeconds(icaltimetype time, icaltimezone* zone) {
    if (time.is_date) return static_cast<double>(icaltime_as_timet_with_zone(time, edsLocalZone()));
    if (icaltime_is_utc(time)) return static_cast<double>(icaltime_as_timet_with_zone(time, nullptr));
    if (!zone && time.zone) zone = const_cast<icaltimezone*>(time.zone);
    return static_cast<double>(icaltime_as_timet_with_zone(time, zone ? zone : edsLocalZone()));
}

std::optional<double> edsPropertySeconds(icalproperty* property, const EdsZones& zones) {
    if (!property) return std::nullopt;
    icalvalue* value = icalproperty_get_value(property);
    if (!value) return std::nullopt;
    const icalvalue_kind kind = icalvalue_isa(value);
    if (kind != ICAL_DATETIME_VALUE && kind != ICAL_DATE_VALUE) return std::nullopt;
    const icaltimetype time = icalvalue_get_datetime(value);
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time)) return std::nullopt;
    return edsSeconds(time, edsPropertyZone(property, zones));
}

std::optional<std::string> edsZoneToFetch(icalproperty* property) {
    icalparameter* tzid = property ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
    const char* name = tzid ? icalparameter_get_tzid(tzid) : nullptr;
    if (!name || !*name) return std::nullopt;
    static const EdsZones none;
    if (edsZoneNamed(name, none)) return std::nullopt;
    return std::string(name);
}

std::string edsQueryTime(std::time_t moment) {
    std::tm parts{};
    gmtime_r(&moment, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

}  // namespace nimbril
