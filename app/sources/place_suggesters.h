#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/platform/clock.h"
#include "app/platform/network/web_fetcher.h"
#include "app/system/option_suggester.h"

namespace nimbril {

class DefaultsStore;

// The suggesters of the two options that name places: the world clock's "places" and the
// weather's "city". Both search cities through the geocoding service at `geocodingBase`.
class PlaceSuggesters {
public:
    // The settings key of the geocoding service's address (scheme and host).
    static constexpr std::string_view kGeocodingBaseKey = "settings.geocodingBase";
    static constexpr std::size_t kClockMinimumLength = 3;
    static constexpr std::size_t kWeatherMinimumLength = 2;
    static constexpr int kSearchCount = 10;

    struct Environment {
        std::shared_ptr<WebFetcher> client;
        std::shared_ptr<const Clock> clock;
        std::string geocodingBase;  // scheme and host of the geocoding service
        std::string localZone;      // this computer's time zone identifier
        std::string language;       // asked of the service
    };

    explicit PlaceSuggesters(Environment environment);

    // The geocoding service's address from the settings, under the service address rule (https,
    // or http to this computer), else the standard service.
    static std::string geocodingBase(const DefaultsStore& settings);

    // Option name to suggester; no entries for a source without place options.
    std::map<std::string, OptionSuggester> suggesters(std::string_view sourceID) const;

private:
    OptionSuggester clock() const;
    OptionSuggester weather() const;
    // Searches for the typed text and answers the places the service found, decoded by
    // `suggest`; any failure answers the empty list.
    void search(const std::string& text, std::size_t minimumLength,
                std::function<OptionSuggester::Suggestions(const std::string& body)> suggest,
                OptionSuggester::Answer answer) const;

    std::shared_ptr<const Environment> m_environment;
};

}  // namespace nimbril
