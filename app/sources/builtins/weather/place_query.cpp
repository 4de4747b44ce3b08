#include "app/sources/builtins/weather/place_query.h"

#include "app/base/ascii.h"
#include "app/base/text_trim.h"

#include <algorithm>
#include <map>

#include "app/model/text_words.h"
#include "app/model/unicode_text.h"

namespace nimbril {
namespace {

const std::map<std::string, std::string, std::less<>>& nicknames() {
    static const std::map<std::string, std::string, std::less<>> table{
        {"nyc", "New York"}, {"sf", "San Francisco"}, {"la", "Los Angeles"}, {"dc", "Washington"}};
    return table;
}

const std::map<std::string, std::string, std::less<>>& countryAliases() {
    static const std::map<std::string, std::string, std::less<>> table{
        {"uk", "gb"},  {"england", "gb"}, {"scotland", "gb"}, {"wales", "gb"},
        {"usa", "us"}, {"u.s.", "us"},    {"uae", "ae"}};
    return table;
}

const std::map<std::string, std::string, std::less<>>& usStates() {
    static const std::map<std::string, std::string, std::less<>> table{
        {"AL", "Alabama"},        {"AK", "Alaska"},         {"AZ", "Arizona"},
        {"AR", "Arkansas"},       {"CA", "California"},     {"CO", "Colorado"},
        {"CT", "Connecticut"},    {"DE", "Delaware"},       {"DC", "District of Columbia"},
        {"FL", "Florida"},        {"GA", "Georgia"},        {"HI", "Hawaii"},
        {"ID", "Idaho"},          {"IL", "Illinois"},       {"IN", "Indiana"},
        {"IA", "Iowa"},           {"KS", "Kansas"},         {"KY", "Kentucky"},
        {"LA", "Louisiana"},      {"ME", "Maine"},          {"MD", "Maryland"},
        {"MA", "Massachusetts"},  {"MI", "Michigan"},       {"MN", "Minnesota"},
        {"MS", "Mississippi"},    {"MO", "Missouri"},       {"MT", "Montana"},
        {"NE", "Nebraska"},       {"NV", "Nevada"},         {"NH", "New Hampshire"},
        {"NJ", "New Jersey"},     {"NM", "New Mexico"},     {"NY", "New York"},
        {"NC", "North Carolina"}, {"ND", "North Dakota"},   {"OH", "Ohio"},
        {"OK", "Oklahoma"},       {"OR", "Oregon"},         {"PA", "Pennsylvania"},
        {"RI", "Rhode Island"},   {"SC", "South Carolina"}, {"SD", "South Dakota"},
        {"TN", "Tennessee"},      {"TX", "Texas"},          {"UT", "Utah"},
        {"VT", "Vermont"},        {"VA", "Virginia"},       {"WA", "Washington"},
        {"WV", "West Virginia"},  {"WI", "Wisconsin"},      {"WY", "Wyoming"}};
    return table;
}

}  // namespace

PlaceQuery::PlaceQuery(std::string_view text) {
    // Empty pieces are dropped, so leading commas split nothing (", Oregon" is the city "Oregon").
    while (!text.empty() && text.front() == ',') text.remove_prefix(1);
    std::string_view first = text;
    std::optional<std::string_view> second;
    if (const auto comma = text.find(','); comma != std::string_view::npos) {
        first = text.substr(0, comma);
        second = text.substr(comma + 1);
    }
    city = std::string(trimmedWhiteSpace(first));
    if (const auto nickname = nicknames().find(lowercased(city)); nickname != nicknames().end())
        city = nickname->second;
    if (second && !trimmedWhiteSpace(*second).empty()) region = std::string(trimmedWhiteSpace(*second));
}

bool PlaceQuery::matches(std::string_view wanted, const std::optional<std::string>& countryCode,
                         const std::optional<std::string>& countryName, const std::optional<std::string>& admin1) {
    const std::string w = lowercased(wanted);
    const auto alias = countryAliases().find(w);
    const std::string code = alias == countryAliases().end() ? w : alias->second;
    if (countryCode && lowercased(*countryCode) == code) return true;
    if (countryName && lowercased(*countryName) == w) return true;
    if (admin1 && lowercased(*admin1) == w) return true;
    if (countryCode != "US") return false;
    const auto state = usStates().find(asciiUppercased(wanted));
    if (state == usStates().end()) return !admin1;
    return admin1 == state->second;
}

}  // namespace nimbril
