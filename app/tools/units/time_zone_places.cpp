#include "app/tools/units/time_zone_places.h"

#include <map>
#include <memory>
#include <vector>

#include <unicode/strenum.h>
#include <unicode/timezone.h>

#include "app/base/text_trim.h"
#include "app/model/folded_text.h"
#include "app/model/unicode_text.h"
#include "app/tools/units/time_zone_conversion.h"

namespace nimbril::TimeZoneConversion {
namespace {

struct AliasRow {
    const char* name;
    const char* zone;
    std::vector<const char*> keys;
};

const std::vector<AliasRow>& aliasRows() {
    static const std::vector<AliasRow> rows{
        {"San Francisco",
         "America/Los_Angeles",
         {"sf", "san francisco", "bay area", "silicon valley", "la", "seattle", "portland", "pst", "pdt", "pt",
          "pacific"}},
        {"New York",
         "America/New_York",
         {"nyc", "ny", "new york city", "boston", "miami", "atlanta", "washington", "dc", "philadelphia", "est", "edt",
          "et", "eastern"}},
        {"Chicago", "America/Chicago", {"austin", "dallas", "houston", "cst", "cdt", "ct", "central"}},
        {"Denver", "America/Denver", {"mst", "mdt", "mountain", "salt lake city"}},
        {"Toronto", "America/Toronto", {"montreal", "ottawa"}},
        {"São Paulo", "America/Sao_Paulo", {"sao paulo", "rio", "rio de janeiro", "brazil"}},
        {"Mexico City", "America/Mexico_City", {"mexico", "cdmx"}},
        {"Honolulu", "Pacific/Honolulu", {"hawaii", "hst"}},
        {"Anchorage", "America/Anchorage", {"alaska", "akst"}},
        {"London", "Europe/London", {"uk", "england", "britain", "gmt", "bst", "edinburgh", "manchester"}},
        {"Dublin", "Europe/Dublin", {"ireland"}},
        {"Paris", "Europe/Paris", {"france", "cet", "cest"}},
        {"Berlin", "Europe/Berlin", {"germany", "munich", "frankfurt", "hamburg", "cologne"}},
        {"Madrid", "Europe/Madrid", {"spain", "barcelona"}},
        {"Rome", "Europe/Rome", {"italy", "milan"}},
        {"Amsterdam", "Europe/Amsterdam", {"netherlands", "holland"}},
        {"Zurich", "Europe/Zurich", {"switzerland", "geneva"}},
        {"Stockholm", "Europe/Stockholm", {"sweden"}},
        {"Lisbon", "Europe/Lisbon", {"portugal"}},
        {"Athens", "Europe/Athens", {"greece", "eet"}},
        {"Istanbul", "Europe/Istanbul", {"turkey", "turkiye"}},
        {"Kyiv", "Europe/Kyiv", {"kiev", "ukraine"}},
        {"Tel Aviv", "Asia/Jerusalem", {"tel aviv", "israel"}},
        {"Dubai", "Asia/Dubai", {"uae", "abu dhabi", "gst"}},
        {"Mumbai",
         "Asia/Kolkata",
         {"india", "ist", "mumbai", "bombay", "delhi", "new delhi", "bangalore", "bengaluru", "hyderabad", "chennai",
          "pune"}},
        {"Shanghai", "Asia/Shanghai", {"china", "beijing", "shenzhen", "guangzhou"}},
        {"Hong Kong", "Asia/Hong_Kong", {"hk", "hkt"}},
        {"Singapore", "Asia/Singapore", {"sgt"}},
        {"Tokyo", "Asia/Tokyo", {"japan", "jst", "osaka", "kyoto"}},
        {"Seoul", "Asia/Seoul", {"korea", "south korea", "kst"}},
        {"Ho Chi Minh City", "Asia/Ho_Chi_Minh", {"saigon", "vietnam", "hanoi"}},
        {"Sydney", "Australia/Sydney", {"australia", "aest", "aedt", "canberra"}},
        {"Auckland", "Pacific/Auckland", {"nz", "new zealand", "nzst", "nzdt", "wellington"}},
        {"Johannesburg", "Africa/Johannesburg", {"south africa", "cape town", "sast"}},
        {"Lagos", "Africa/Lagos", {"nigeria", "wat"}},
        {"UTC", "UTC", {"utc", "z", "zulu", "gmt+0"}},
    };
    return rows;
}

// Key → (zone, display name); each row's keys, then its folded display name.
const std::map<std::string, Place>& aliases() {
    static const std::map<std::string, Place> map = [] {
        std::map<std::string, Place> built;
        for (const AliasRow& row : aliasRows()) {
            for (const char* key : row.keys) built[key] = Place{row.name, row.zone};
            built[foldedText(lowercased(row.name))] = Place{row.name, row.zone};
        }
        return built;
    }();
    return map;
}

// City key → identifier over ICU's list of identifiers. When two identifiers give one key, the
// later one in ICU's order wins, so that order settles such ties.
const std::map<std::string, std::string>& cityIndex() {
    static const std::map<std::string, std::string> map = [] {
        std::map<std::string, std::string> built;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::StringEnumeration> ids(icu::TimeZone::createEnumeration(status));
        if (U_FAILURE(status) || !ids) return built;
        while (const char* id = ids->next(nullptr, status)) {
            if (U_FAILURE(status)) break;
            const std::string_view identifier(id);
            if (identifier.find('/') == std::string_view::npos) continue;
            built[lowercased(cityName(identifier))] = std::string(identifier);
        }
        return built;
    }();
    return map;
}

std::string placeKey(std::string_view name) {
    std::string key = foldedText(lowercased(trimmedHorizontalSpace(name)));
    std::erase(key, '.');
    return key;
}

}  // namespace

bool isKnownZone(std::string_view identifier) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString canonical;
    UBool isSystem = false;
    icu::TimeZone::getCanonicalID(icu::UnicodeString::fromUTF8(identifier), canonical, isSystem, status);
    return U_SUCCESS(status) && isSystem;
}

std::string cityName(std::string_view identifier) {
    const std::size_t slash = identifier.rfind('/');
    std::string name(slash == std::string_view::npos ? identifier : identifier.substr(slash + 1));
    for (char& c : name)
        if (c == '_') c = ' ';
    return name;
}

std::optional<std::string> aliasName(std::string_view zone) {
    for (const AliasRow& row : aliasRows())
        if (zone == row.zone) return std::string(row.name);
    return std::nullopt;
}

std::size_t aliasCount() { return aliases().size(); }

std::optional<Place> place(std::string_view name) {
    const std::string key = placeKey(name);
    if (key.empty()) return std::nullopt;
    if (const auto alias = aliases().find(key); alias != aliases().end() && isKnownZone(alias->second.zone))
        return alias->second;
    if (const auto city = cityIndex().find(key); city != cityIndex().end() && isKnownZone(city->second))
        return Place{cityName(city->second), city->second};
    return std::nullopt;
}

}  // namespace nimbril::TimeZoneConversion
