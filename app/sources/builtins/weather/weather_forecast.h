#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// One decoded forecast. Times are seconds since 1970; temperatures are in the unit asked for.
struct WeatherForecast {
    struct Hour {
        double time = 0;
        double temperature = 0;
        std::optional<int> code;
        bool isDay = true;

        friend bool operator==(const Hour&, const Hour&) = default;
    };

    double fetchedAt = 0;
    double temperature = 0;
    std::optional<double> apparentTemperature;
    int code = 0;  // the WMO weather code now
    bool isDay = true;
    std::optional<double> high;  // today's
    std::optional<double> low;
    std::vector<Hour> hours;              // the coming hours, oldest first
    std::vector<double> recent;           // the last twelve hours, oldest first, the current temperature last
    std::optional<std::string> timeZone;  // the place's zone, when known

    friend bool operator==(const WeatherForecast&, const WeatherForecast&) = default;
};

}  // namespace nimbril
