#pragma once

#include <string_view>

namespace nimbril::ClockPlaces {

// The identifier a zone goes by now for one that ICU lists under an older spelling
// ("Asia/Calcutta" is "Asia/Kolkata", "America/Godthab" is "America/Nuuk"); any other
// identifier unchanged. ICU keeps its canonical identifiers stable, so they age.
std::string_view currentZoneID(std::string_view identifier);

}  // namespace nimbril::ClockPlaces
