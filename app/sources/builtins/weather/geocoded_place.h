#pragma once

#include <optional>
#include <string>

namespace nimbril {

// One result of a city search, as option suggestions use it.
struct GeocodedPlace {
    std::string name;
    std::optional<std::string> countryCode;  // two letters, as the service sends it
    std::optional<std::string> country;
    std::optional<std::string> admin1;    // state, province or region
    std::optional<std::string> timeZone;  // an IANA identifier

    // First-level region and country, without those that repeat the name: "Oregon, United
    // States"; none when nothing is left.
    std::optional<std::string> region() const;

    friend bool operator==(const GeocodedPlace&, const GeocodedPlace&) = default;
};

}  // namespace nimbril
