#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril::TimeZoneConversion {

// Whether ICU's time-zone data knows the identifier as a zone of its own.
bool isKnownZone(std::string_view identifier);

// The last "/"-separated part of an identifier with "_" as spaces: "Buenos Aires".
std::string cityName(std::string_view identifier);

// The display name of the alias row of a zone, if one has it ("Mumbai" for Asia/Kolkata).
std::optional<std::string> aliasName(std::string_view zone);

}  // namespace nimbril::TimeZoneConversion
