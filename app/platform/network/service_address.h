#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// The one rule for a web service's address that a setting may change: an https address with a
// host, or an http one whose host is this computer (127.0.0.1, ::1, localhost), so tests and
// local fixtures can stand in for the service. Anything else, or no setting, gives the default.
// The setting is taken trimmed of spaces.
std::string serviceAddress(const std::optional<std::string>& setting, std::string_view fallback);

// Whether an address, as it stands, passes that rule.
bool isServiceAddress(std::string_view address);

}  // namespace nimbril
