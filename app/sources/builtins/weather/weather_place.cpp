#include "app/sources/builtins/weather/weather_place.h"

#include <nlohmann/json.hpp>

namespace nimbril {

void to_json(nlohmann::json& json, const WeatherPlace& place) {
    json = {{"name", place.name},
            {"latitude", place.latitude},
            {"longitude", place.longitude},
            {"isCurrentLocation", place.isCurrentLocation}};
    if (place.query) json["query"] = *place.query;
}

void from_json(const nlohmann::json& json, WeatherPlace& place) {
    WeatherPlace read;
    read.name = json.at("name").get<std::string>();
    read.latitude = json.at("latitude").get<double>();
    read.longitude = json.at("longitude").get<double>();
    read.isCurrentLocation = json.at("isCurrentLocation").get<bool>();
    if (const auto query = json.find("query"); query != json.end() && !query->is_null())
        read.query = query->get<std::string>();
    place = std::move(read);
}

}  // namespace nimbril
