#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace nimbril {

// The place whose weather is shown. Kept as the weather's saved "place" under exactly these
// field names; `query` is the text that was looked up, absent for a location fix.
struct WeatherPlace {
    std::string name;
    double latitude = 0;
    double longitude = 0;
    bool isCurrentLocation = false;
    std::optional<std::string> query;

    friend bool operator==(const WeatherPlace&, const WeatherPlace&) = default;
};

// `query` is written only when present; reading needs the other four fields and throws
// without them.
void to_json(nlohmann::json& json, const WeatherPlace& place);
void from_json(const nlohmann::json& json, WeatherPlace& place);

}  // namespace nimbril
