#include <string>
#include <vector>

#include "app/base/text_trim.h"
#include "app/base/whole_number.h"
#include "app/model/unicode_text.h"
#include "app/tools/units/time_zone_conversion.h"
#include "app/tools/units/utf8_regex.h"

namespace nimbril::TimeZoneConversion {
namespace {

constexpr std::string_view kOpenings[] = {"what time is it in ", "what's the time in ", "what\u2019s the time in ",
                                          "time in ", "what time in "};
constexpr std::string_view kJoiningWords[] = {"to", "in", "at", "\u2192", "->", "="};

const Utf8Regex& timeToken() {
    static const Utf8Regex pattern(
        R"((now|noon|midday|midnight|(\d{1,2})(?::(\d{2}))?\s*(am|pm|a\.m\.|p\.m\.)?)(?=\s|$))");
    return pattern;
}

bool isJoiningWord(std::string_view word) {
    for (std::string_view joining : kJoiningWords)
        if (word == joining) return true;
    return false;
}

struct ClockTime {
    std::optional<int> hour;
    int minute = 0;
};

// The time token at the start of the text and the place part after it; nothing when the token
// reads as no valid time.
std::optional<std::pair<ClockTime, std::string_view>> timeAndPlaces(std::string_view text) {
    const auto match = timeToken().matchAtStart(text);
    if (!match) return std::pair{ClockTime{}, text};
    const std::string_view token = *match->group(text, 1);
    const std::string_view places = text.substr(match->whole.end);
    if (token == "now") return std::pair{ClockTime{}, places};
    if (token == "noon" || token == "midday") return std::pair{ClockTime{12, 0}, places};
    if (token == "midnight") return std::pair{ClockTime{0, 0}, places};

    auto hour = naturalNumber<int>(*match->group(text, 2));
    if (!hour) return std::nullopt;
    const auto minutes = match->group(text, 3);
    const int minute = minutes ? naturalNumber<int>(*minutes).value_or(0) : 0;
    if (minute >= 60) return std::nullopt;
    if (const auto meridiem = match->group(text, 4)) {
        std::string bare(*meridiem);
        std::erase(bare, '.');
        if (*hour < 1 || *hour > 12) return std::nullopt;
        if (bare == "pm" && *hour != 12) *hour += 12;
        if (bare == "am" && *hour == 12) *hour = 0;
    } else {
        // A bare number ("3", "10 usd") is never a time.
        if (!minutes || *hour >= 24) return std::nullopt;
    }
    return std::pair{ClockTime{*hour, minute}, places};
}

}  // namespace

std::optional<Query> parse(std::string_view typed) {
    std::string text = lowercased(trimmedWhiteSpace(typed));
    for (std::string_view opening : kOpenings)
        if (text.starts_with(opening)) text = "now in " + text.substr(opening.size());
    if (text.empty()) return std::nullopt;

    const auto read = timeAndPlaces(text);
    if (!read) return std::nullopt;
    const auto& [time, placePart] = *read;

    std::vector<std::vector<std::string_view>> groups(1);
    std::size_t start = 0;
    while (start <= placePart.size()) {
        const std::size_t space = std::min(placePart.find(' ', start), placePart.size());
        const std::string_view word = placePart.substr(start, space - start);
        start = space + 1;
        if (word.empty()) continue;
        if (isJoiningWord(word)) {
            if (!groups.back().empty()) groups.emplace_back();
        } else {
            groups.back().push_back(word);
        }
    }
    std::erase_if(groups, [](const auto& group) { return group.empty(); });
    if (groups.size() > 2) return std::nullopt;

    std::vector<Place> places;
    for (const auto& group : groups) {
        std::string name;
        for (std::string_view word : group) name += (name.empty() ? "" : " ") + std::string(word);
        auto found = place(name);
        if (!found) return std::nullopt;
        places.push_back(std::move(*found));
    }

    Query query;
    query.hour = time.hour;
    query.minute = time.hour ? time.minute : 0;
    if (time.hour) {
        if (!places.empty()) query.source = places[0];
        if (places.size() == 2) query.target = places[1];
    } else {
        if (places.empty()) return std::nullopt;
        if (places.size() == 1) query.target = places[0];
        if (places.size() == 2) {
            query.source = places[0];
            query.target = places[1];
        }
    }
    return query;
}

}  // namespace nimbril::TimeZoneConversion
