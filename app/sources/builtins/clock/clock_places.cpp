#include "app/sources/builtins/clock/clock_places.h"

#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/base/whole_number.h"
#include "app/sources/builtins/clock/clock_cities.h"
#include "app/sources/builtins/clock/zone_abbreviations.h"
#include "app/sources/builtins/clock/zone_current_names.h"
#include "app/model/folded_text.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <unicode/locid.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace nimbril::ClockPlaces {
namespace {

constexpr std::string_view kMinus = "\u2212";
constexpr std::size_t kShortLength = 8;

struct City {
    Place place;
    std::string foldedTitle;
    std::string foldedShort;
    std::vector<std::string> names;  // the folded title and aliases
};

struct ZoneCity {
    std::string id;  // as it goes by now
    std::string city;
    std::string foldedCity;
    std::string formerID;  // ICU's older spelling; empty when it has none
};

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string upperCased(std::string_view text) {
    icu::UnicodeString value = unicode(text);
    value.toUpper(icu::Locale::getRoot());
    return utf8(value);
}

// The identifier's last part with "_" as spaces: "Buenos Aires" for "America/Argentina/Buenos_Aires".
std::string cityText(std::string_view identifier) {
    const std::size_t slash = identifier.rfind('/');
    std::string city(slash == std::string_view::npos ? identifier : identifier.substr(slash + 1));
    if (city.empty()) city = std::string(identifier);
    for (char& c : city)
        if (c == '_') c = ' ';
    return city;
}

// The first three letters of the folded text, upper-cased: 'OFF' for 'Office'.
std::string letterCode(std::string_view text) {
    const std::string key = folded(text);
    std::string letters;
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < key.size() && count < 3;) {
        const char32_t c = decodeUtf8(key, pos);
        if (c == kInvalidCodePoint || !u_isalpha(static_cast<UChar32>(c))) continue;
        appendUtf8(letters, c);
        ++count;
    }
    return upperCased(letters);
}

const std::vector<City>& cities() {
    static const std::vector<City> table = [] {
        std::vector<City> made;
        for (const CityRow& row : cityRows()) {
            City city{{std::string(row.title), std::string(row.timeZone), std::string(row.shortCode)},
                      folded(row.title),
                      folded(row.shortCode),
                      {folded(row.title)}};
            for (const std::string_view alias : row.aliases) city.names.push_back(folded(alias));
            made.push_back(std::move(city));
        }
        return made;
    }();
    return table;
}

// The zone of that identifier; null when the system does not know it.
std::unique_ptr<icu::TimeZone> knownZone(std::string_view identifier) {
    if (identifier.empty()) return nullptr;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(unicode(identifier)));
    icu::UnicodeString id;
    if (!zone || zone->getID(id) == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) return nullptr;
    return zone;
}

// The system's known zones named after a place ("Region/City"), in its order.
const std::vector<ZoneCity>& zoneCities() {
    static const std::vector<ZoneCity> table = [] {
        std::vector<ZoneCity> list;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::StringEnumeration> ids(
            icu::TimeZone::createTimeZoneIDEnumeration(UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
        if (U_FAILURE(status) || !ids) return list;
        while (const icu::UnicodeString* id = ids->snext(status)) {
            if (U_FAILURE(status)) break;
            const std::string listed = utf8(*id);
            if (listed.find('/') == std::string::npos || listed.starts_with("Etc/")) continue;
            // The name people use now, where the system still knows the zone by it.
            std::string identifier(currentZoneID(listed));
            if (identifier != listed && !knownZone(identifier)) identifier = listed;
            std::string city = cityText(identifier);
            std::string key = folded(city);
            list.push_back({identifier, std::move(city), std::move(key), identifier == listed ? "" : listed});
        }
        return list;
    }();
    return table;
}

std::string zoneID(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    return utf8(zone.getID(id));
}

// A zone identifier for typed text: the identifier itself, one that folds alike ('america/new
// york'), or one whose city does ('buenos aires').
std::optional<std::string> identifierMatching(std::string_view text) {
    if (text.find('/') != std::string_view::npos)
        if (auto zone = knownZone(text)) return zoneID(*zone);
    std::string needle = folded(text);
    for (char& c : needle)
        if (c == ' ') c = '_';
    // A zone's former spelling still finds it, under its current one.
    for (const ZoneCity& zone : zoneCities())
        if (folded(zone.id) == needle || (!zone.formerID.empty() && folded(zone.formerID) == needle)) return zone.id;
    const auto lastPart = [](std::string_view id) { return id.substr(id.rfind('/') + 1); };
    for (const ZoneCity& zone : zoneCities())
        if (folded(lastPart(zone.id)) == needle) return zone.id;
    for (const ZoneCity& zone : zoneCities())
        if (!zone.formerID.empty() && folded(lastPart(zone.formerID)) == needle) return zone.id;
    return std::nullopt;
}

// A whole number of one or two decimal digits.
std::optional<int> smallNumber(std::string_view digits) {
    if (digits.size() > 2) return std::nullopt;
    return naturalNumber<int>(digits);
}

// 'utc+5:30', 'gmt -3:30', '+9': a fixed offset of at most 14 hours, in whole, half or
// three-quarter hours.
std::optional<Place> offsetPlace(std::string_view text) {
    std::string compact;
    for (const char c : upperCased(text))
        if (c != ' ') compact += c;
    std::string_view rest = compact;
    std::string_view label = "UTC";
    if (rest.starts_with("UTC")) rest.remove_prefix(3);
    if (rest.starts_with("GMT")) {
        rest.remove_prefix(3);
        label = "GMT";
    }
    if (rest.empty()) return std::nullopt;
    bool plus = false;
    if (rest.starts_with('+') || rest.starts_with('-')) {
        plus = rest.front() == '+';
        rest.remove_prefix(1);
    } else if (rest.starts_with(kMinus)) {
        rest.remove_prefix(kMinus.size());
    } else {
        return std::nullopt;
    }
    const std::size_t colon = rest.find(':');
    const std::string_view hoursText = rest.substr(0, colon);
    std::optional<int> minutes = 0;
    if (colon != std::string_view::npos) {
        const std::string_view minutesText = rest.substr(colon + 1);
        if (minutesText.find(':') != std::string_view::npos) return std::nullopt;
        minutes = smallNumber(minutesText);
        if (!minutes || (*minutes != 0 && *minutes != 30 && *minutes != 45)) return std::nullopt;
    }
    const std::optional<int> hours = smallNumber(hoursText);
    if (!hours || *hours > 14) return std::nullopt;

    // Room for any int in each field, as the compiler counts, though both are checked short above.
    char id[32];
    std::snprintf(id, sizeof id, "GMT%c%02d:%02d", plus ? '+' : '-', *hours, *minutes);
    const auto zone = knownZone(id);
    if (!zone) return std::nullopt;
    std::string title = std::string(label) + (plus ? "+" : std::string(kMinus)) + std::to_string(*hours);
    if (*minutes > 0) title += ":" + std::to_string(*minutes);
    std::string short_(codePointPrefix(title, kShortLength));
    return Place{std::move(title), zoneID(*zone), std::move(short_)};
}

// 'Office (Europe/Paris)': a title and a zone the system knows.
std::optional<Place> titledZone(std::string_view text) {
    if (!text.ends_with(')')) return std::nullopt;
    const std::size_t open = text.rfind('(');
    if (open == std::string_view::npos || open == 0) return std::nullopt;
    const std::string_view zoneText = text.substr(open + 1, text.size() - open - 2);
    if (zoneText.find(')') != std::string_view::npos) return std::nullopt;
    const std::size_t slash = zoneText.find('/', 1);
    if (slash == std::string_view::npos || slash + 1 >= zoneText.size()) return std::nullopt;
    const std::string_view title = trimmedWhiteSpace(text.substr(0, open));
    if (title.empty()) return std::nullopt;
    const auto zone = knownZone(zoneText);
    if (!zone) return std::nullopt;
    return Place{std::string(title), zoneID(*zone), letterCode(title)};
}

bool isLocalWord(std::string_view key) { return key == "local" || key == "here" || key == "home" || key == "my time"; }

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
    if (!detail.empty()) detail += " \u00B7 ";
    detail += offsetText(offsetSeconds(shown, now) - offsetSeconds(*local, now));
    return {place.title, detail, place.title};
}

}  // namespace

std::string folded(std::string_view text) {
    const std::string key = foldedText(text);
    std::string out;
    for (std::size_t start = 0; start <= key.size();) {
        const std::size_t space = std::min(key.find(' ', start), key.size());
        if (space > start) {
            if (!out.empty()) out += ' ';
            out.append(key, start, space - start);
        }
        start = space + 1;
    }
    std::erase(out, '.');
    return out;
}

std::string slug(std::string_view text) {
    const std::string key = folded(text);
    std::string out;
    bool gap = false;
    for (std::size_t pos = 0; pos < key.size();) {
        const char32_t c = decodeUtf8(key, pos);
        const bool kept =
            c != kInvalidCodePoint && (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_N_MASK));
        if (!kept) {
            gap = true;
            continue;
        }
        if (gap && !out.empty()) out += '-';
        gap = false;
        appendUtf8(out, c);
    }
    return out;
}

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

Place place(std::string_view identifier) {
    const std::string city = cityText(identifier);
    const std::string key = folded(city);
    for (const City& row : cities())
        if (row.place.timeZone == identifier && row.foldedTitle == key) return row.place;
    if (identifier.find('/') != std::string_view::npos) return Place{city, std::string(identifier), letterCode(city)};
    return Place{std::string(identifier), std::string(identifier),
                 std::string(codePointPrefix(identifier, kShortLength))};
}

Resolution resolve(std::string_view text, std::string_view localZone) {
    const std::string_view trimmed = trimmedWhiteSpace(text);
    const std::string key = folded(trimmed);
    if (key.empty()) return Unknown{std::string(trimmed)};
    if (isLocalWord(key)) return place(localZone);
    if (auto titled = titledZone(trimmed)) return *titled;
    for (const City& city : cities())
        if (std::find(city.names.begin(), city.names.end(), key) != city.names.end()) return city.place;
    const std::string upper = upperCased(trimmed);
    if (const auto zone = zoneForAbbreviation(upper))
        if (const auto known = knownZone(*zone)) return Place{upper, zoneID(*known), upper};
    for (const City& city : cities())
        if (city.foldedShort == key) return city.place;
    if (const auto identifier = identifierMatching(trimmed)) return place(*identifier);
    if (auto offset = offsetPlace(trimmed)) return *offset;
    return Unknown{std::string(trimmed)};
}

std::vector<Resolution> resolveList(std::string_view text, std::string_view localZone) {
    std::vector<Resolution> list;
    std::set<std::string> keys;
    std::size_t start = 0;
    while (start <= text.size() && list.size() < kMaxPlaces) {
        const std::size_t end = std::min(text.find_first_of(",;\n", start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        Resolution resolution = resolve(piece, localZone);
        std::string key;
        if (const auto* unknown = std::get_if<Unknown>(&resolution)) {
            // A blank piece is a slip of the separators, not an entry.
            if (unknown->text.empty()) continue;
            key = "unknown-" + slug(unknown->text);
        } else {
            key = slug(std::get<Place>(resolution).title);
        }
        if (!keys.insert(key).second) continue;
        list.push_back(std::move(resolution));
    }
    return list;
}

std::vector<OptionSuggestion> suggestions(std::string_view text, std::string_view localZone, double now) {
    const std::string query = folded(trimmedWhiteSpace(text));
    if (query.empty()) return {};
    std::vector<Place> places;
    std::set<std::string> slugs;
    const auto add = [&](const Place& place) {
        if (places.size() < OptionSuggester::kMaxSuggestions && slugs.insert(slug(place.title)).second)
            places.push_back(place);
    };
    const Resolution exact = resolve(text, localZone);
    if (const auto* named = std::get_if<Place>(&exact)) add(*named);
    for (const City& city : cities())
        for (const std::string& name : city.names)
            if (name.starts_with(query)) {
                add(city.place);
                break;
            }
    // A zone already offered under a city's name is not offered again under its own.
    const auto offered = [&](const std::string& zone) {
        return std::any_of(places.begin(), places.end(), [&](const Place& place) { return place.timeZone == zone; });
    };
    for (const ZoneCity& zone : zoneCities())
        if (places.size() < OptionSuggester::kMaxSuggestions && zone.foldedCity.starts_with(query) && !offered(zone.id))
            add(place(zone.id));
    for (const City& city : cities())
        if (city.foldedTitle.find(query) != std::string::npos) add(city.place);
    std::vector<OptionSuggestion> list;
    for (const Place& place : places) list.push_back(suggestionFor(place, localZone, now));
    return list;
}

std::optional<OptionSuggestion> suggestion(const GeocodedPlace& place, std::string_view localZone, double now) {
    if (!place.timeZone || !knownZone(*place.timeZone)) return std::nullopt;
    const Resolution resolved = resolve(place.name, localZone);
    const auto* named = std::get_if<Place>(&resolved);
    const std::string value =
        named && named->timeZone == *place.timeZone ? place.name : place.name + " (" + *place.timeZone + ")";
    OptionSuggestion base = suggestionFor({place.name, *place.timeZone, {}}, localZone, now);
    std::string detail = place.region().value_or("");
    if (base.detail) {
        if (!detail.empty()) detail += " \u00B7 ";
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
