#include "app/sources/builtins/clock/zone_abbreviations.h"

#include <array>
#include <utility>

namespace nimbril::ClockPlaces {

std::optional<std::string_view> zoneForAbbreviation(std::string_view upperCased) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 43> kZones = {{
        {"GMT", "GMT"},
        {"UTC", "UTC"},
        {"WET", "Europe/Lisbon"},
        {"WEST", "Europe/Lisbon"},
        {"BST", "Europe/London"},
        {"CET", "Europe/Paris"},
        {"CEST", "Europe/Paris"},
        {"EET", "Europe/Athens"},
        {"EEST", "Europe/Athens"},
        {"MSK", "Europe/Moscow"},
        {"EST", "America/New_York"},
        {"EDT", "America/New_York"},
        {"CST", "America/Chicago"},
        {"CDT", "America/Chicago"},
        {"MST", "America/Denver"},
        {"MDT", "America/Denver"},
        {"PST", "America/Los_Angeles"},
        {"PDT", "America/Los_Angeles"},
        {"AKST", "America/Anchorage"},
        {"AKDT", "America/Anchorage"},
        {"HST", "Pacific/Honolulu"},
        {"IST", "Asia/Kolkata"},
        {"GST", "Asia/Dubai"},
        {"PKT", "Asia/Karachi"},
        {"ICT", "Asia/Bangkok"},
        {"WIB", "Asia/Jakarta"},
        {"SGT", "Asia/Singapore"},
        {"HKT", "Asia/Hong_Kong"},
        {"PHT", "Asia/Manila"},
        {"JST", "Asia/Tokyo"},
        {"KST", "Asia/Seoul"},
        {"AWST", "Australia/Perth"},
        {"ACST", "Australia/Adelaide"},
        {"ACDT", "Australia/Adelaide"},
        {"AEST", "Australia/Sydney"},
        {"AEDT", "Australia/Sydney"},
        {"NZST", "Pacific/Auckland"},
        {"NZDT", "Pacific/Auckland"},
        {"BRT", "America/Sao_Paulo"},
        {"ART", "America/Argentina/Buenos_Aires"},
        {"SAST", "Africa/Johannesburg"},
        {"EAT", "Africa/Nairobi"},
        {"WAT", "Africa/Lagos"},
    }};
    for (const auto& [abbreviation, zone] : kZones)
        if (abbreviation == upperCased) return zone;
    return std::nullopt;
}

}  // namespace nimbril::ClockPlaces
