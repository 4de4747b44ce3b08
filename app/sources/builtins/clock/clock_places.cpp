#include "app/sources/builtins/clock/clock_places.h"

#include "app/base/text_trim.h"

#include <cmath>
#include <memory>
#include <vector>

#include <unicode/locid.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "app/model/text_words.h"
#include "app/sources/folded_text.h"

namespace nimbril::ClockPlaces {
namespace {

struct ZoneCity {
    std::string id;
    std::string city;
    std::string foldedCity;
};

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// The zones named after a city ("Region/City"), built once from the system's zone database.
const std::vector<ZoneCity>& zoneCities() {
    static const std::vector<ZoneCity> table = [] {
        std::vector<ZoneCity> cities;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::StringEnumeration> ids(
            icu::TimeZone::createTimeZoneIDEnumeration(UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
        if (U_FAILURE(status) || !ids) return cities;
        while (const icu::UnicodeString* id = ids->snext(status)) {
            if (U_FAILURE(status)) break;
            const std::string identifier = utf8(*id);
            const auto slash = identifier.rfind('/');
            if (slash == std::string::npos) continue;
            std::string city = identifier.substr(slash + 1);
            for (char& c : city)
                if (c == '_') c = ' ';
            cities.push_back({identifier, city, foldedText(city)});
        }
        return cities;
    }();
    return table;
}

// The zone of that identifier; null when the system does not know it.
std::unique_ptr<icu::TimeZone> knownZone(std::string_view identifier) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(unicode(identifier)));
    icu::UnicodeString id;
    if (!zone || zone->getID(id) == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) return nullptr;
    return zone;
}

double offsetSeconds(const icu::TimeZone& zone, double now) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t dst = 0;
    zone.getOffset(now * 1000.0, false, raw, dst, status);
    return U_FAILURE(status) ? 0 : (raw + dst) / 1000.0;
}

OptionSuggestion suggestionFor(const Place& place, std::string_view localZone, double now) {
    auto local = knownZone(localZone);
    if (!local) local.reset(icu::TimeZone::createDefault());
    auto zone = knownZone(place.timeZone);
    const icu::TimeZone& shown = zone ? *zone : *local;
    icu::UnicodeString name;
    shown.getDisplayName(false, icu::TimeZone::LONG_GENERIC, icu::Locale::getDefault(), name);
    std::string detail = utf8(name);
    if (!detail.empty()) detail += " · ";
    detail += offsetText(offsetSeconds(shown, now) - offsetSeconds(*local, now));
    return {place.title, detail, place.title};
}

}  // namespace

std::string offsetText(double seconds) {
    if (!std::isfinite(seconds)) return "Same time";
    const long long difference = std::llround(seconds);
    if (difference == 0) return "Same time";
    const long long a = difference < 0 ? -difference : difference;
    const long long hours = a / 3600;
    const long long minutes = (a / 60) % 60;
    std::string text = difference > 0 ? "+" : "\u2212";
    if (a >= 3600) {
        text += std::to_string(hours) + "h";
        if (minutes != 0) text += " " + std::to_string(minutes) + "m";
    } else {
        text += std::to_string(minutes) + "m";
    }
    return text;
}

std::optional<Place> resolve(std::string_view text) {
    text = trimmedWhiteSpace(text);
    if (text.empty()) return std::nullopt;
    const std::string folded = foldedText(text);
    for (const auto& zone : zoneCities())
        if (foldedText(zone.id) == folded) return Place{zone.city, zone.id};
    for (const auto& zone : zoneCities())
        if (zone.foldedCity == folded) return Place{zone.city, zone.id};
    return std::nullopt;
}

std::vector<OptionSuggestion> suggestions(std::string_view text, std::string_view localZone, double now) {
    const std::string query = foldedText(trimmedWhiteSpace(text));
    if (query.empty()) return {};
    std::vector<Place> places;
    const auto add = [&](Place place) {
        const std::string key = foldedText(place.title);
        for (const auto& listed : places)
            if (foldedText(listed.title) == key) return;
        places.push_back(std::move(place));
    };
    if (auto exact = resolve(text)) add(*exact);
    for (const auto& zone : zoneCities())
        if (zone.foldedCity.rfind(query, 0) == 0) add({zone.city, zone.id});
    for (const auto& zone : zoneCities())
        if (zone.foldedCity.find(query) != std::string::npos) add({zone.city, zone.id});
    if (places.size() > OptionSuggester::kMaxSuggestions) places.resize(OptionSuggester::kMaxSuggestions);
    std::vector<OptionSuggestion> list;
    for (const auto& place : places) list.push_back(suggestionFor(place, localZone, now));
    return list;
}

std::optional<OptionSuggestion> suggestion(const GeocodedPlace& place, std::string_view localZone, double now) {
    if (!place.timeZone || !knownZone(*place.timeZone)) return std::nullopt;
    const auto resolved = resolve(place.name);
    const std::string value =
        resolved && resolved->timeZone == *place.timeZone ? place.name : place.name + " (" + *place.timeZone + ")";
    OptionSuggestion base = suggestionFor({place.name, *place.timeZone}, localZone, now);
    std::string detail = place.region().value_or("");
    if (base.detail) {
        if (!detail.empty()) detail += " · ";
        detail += *base.detail;
    }
    return OptionSuggestion{place.name, detail.empty() ? std::nullopt : std::optional(detail), value};
}

std::string localZoneID() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    return zone ? utf8(zone->getID(id)) : std::string("UTC");
}

}  // namespace nimbril::ClockPlaces
