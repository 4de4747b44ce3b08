#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace nimbril::ClockPlaces {

// One row of the world clock's own city table: the title shown, its time zone, the short code
// drawn where the card is small, and other names people type for it.
struct CityRow {
    std::string_view title;
    std::string_view timeZone;
    std::string_view shortCode;
    std::vector<std::string_view> aliases;
};

// The 108 cities, in the order in which they are matched.
std::span<const CityRow> cityRows();

}  // namespace nimbril::ClockPlaces
