#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// A typed city split at its first comma: the city (a nickname like "sf" already expanded)
// and, when given, the state or country that tells towns apart ("Portland, OR").
struct PlaceQuery {
    std::string city;
    std::optional<std::string> region;

    explicit PlaceQuery(std::string_view text);

    // Whether a search result lies in the wanted region: its country code (aliases like "uk"
    // allowed), country name or first-level region, or for the United States the state
    // written as its postal code.
    static bool matches(std::string_view wanted, const std::optional<std::string>& countryCode,
                        const std::optional<std::string>& countryName, const std::optional<std::string>& admin1);
};

}  // namespace nimbril
