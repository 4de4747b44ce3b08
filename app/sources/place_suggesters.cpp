#include "app/sources/place_suggesters.h"

#include "app/sources/builtins/clock/clock_places.h"
#include "app/sources/builtins/weather/open_meteo_geocoding.h"
#include "app/sources/builtins/weather/place_query.h"
#include "app/model/unicode_text.h"
#include "app/platform/network/service_address.h"
#include "app/platform/defaults/defaults_store.h"

namespace nimbril {

PlaceSuggesters::PlaceSuggesters(Environment environment)
    : m_environment(std::make_shared<const Environment>(std::move(environment))) {}

std::string PlaceSuggesters::geocodingBase(const DefaultsStore& settings) {
    // The searches carry what the person types, so they only ever leave this computer encrypted.
    return serviceAddress(settings.stringValue(kGeocodingBaseKey), OpenMeteo::kDefaultGeocodingBase);
}

std::map<std::string, OptionSuggester> PlaceSuggesters::suggesters(std::string_view sourceID) const {
    if (sourceID == "builtin.clock") return {{"places", clock()}};
    if (sourceID == "builtin.weather") return {{"city", weather()}};
    return {};
}

void PlaceSuggesters::search(const std::string& text, std::size_t minimumLength,
                             std::function<OptionSuggester::Suggestions(const std::string& body)> suggest,
                             OptionSuggester::Answer answer) const {
    if (characterCount(text) < minimumLength || PlaceQuery(text).city.empty() || !m_environment->client)
        return answer({});
    const auto url = OpenMeteo::geocodingURL(text, kSearchCount, m_environment->language, m_environment->geocodingBase);
    if (!url) return answer({});
    m_environment->client->get(
        *url, [suggest = std::move(suggest), answer = std::move(answer)](std::optional<std::string> body) {
            answer(body ? suggest(*body) : OptionSuggester::Suggestions{});
        });
}

OptionSuggester PlaceSuggesters::clock() const {
    OptionSuggester suggester;
    suggester.isList = true;
    suggester.prompt = "Add a city…";
    const std::shared_ptr<const Environment> environment = m_environment;
    suggester.instant = [environment](const std::string& text) {
        return ClockPlaces::suggestions(text, environment->localZone, environment->clock->now());
    };
    suggester.more = [self = *this, environment](const std::string& text, OptionSuggester::Answer answer) {
        self.search(
            text, kClockMinimumLength,
            [environment, text](const std::string& body) {
                OptionSuggester::Suggestions list;
                const double now = environment->clock->now();
                for (const auto& place : OpenMeteo::decodePlaces(body, text))
                    if (auto suggestion = ClockPlaces::suggestion(place, environment->localZone, now))
                        list.push_back(std::move(*suggestion));
                return list;
            },
            std::move(answer));
    };
    return suggester;
}

OptionSuggester PlaceSuggesters::weather() const {
    OptionSuggester suggester;
    suggester.isList = false;
    suggester.prompt = "Search for a city…";
    suggester.instant = [](const std::string&) { return OptionSuggester::Suggestions{}; };
    suggester.more = [self = *this](const std::string& text, OptionSuggester::Answer answer) {
        self.search(
            text, kWeatherMinimumLength,
            [text](const std::string& body) {
                return OpenMeteo::suggestions(OpenMeteo::decodePlaces(body, text), text);
            },
            std::move(answer));
    };
    return suggester;
}

}  // namespace nimbril
