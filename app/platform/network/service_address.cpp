#include "app/platform/network/service_address.h"

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/base/web_address.h"
#include "app/base/whole_number.h"

namespace nimbril {
namespace {

bool isLoopback(std::string_view host) {
    const std::string lowered = asciiLowercased(host);
    return lowered == "127.0.0.1" || lowered == "[::1]" || lowered == "localhost";
}

bool isPort(std::string_view port) {
    if (port.empty()) return true;
    const auto number = port.size() <= 5 ? naturalNumber<int>(port) : std::nullopt;
    return number && *number > 0 && *number <= 65535;
}

}  // namespace

bool isServiceAddress(std::string_view address) {
    const auto parts = parseWebAddress(address);
    return parts && isPort(parts->port) && (parts->scheme == "https" || isLoopback(parts->host));
}

std::string serviceAddress(const std::optional<std::string>& setting, std::string_view fallback) {
    if (!setting) return std::string(fallback);
    const std::string_view address = trimmedAsciiSpace(*setting);
    return std::string(isServiceAddress(address) ? address : fallback);
}

}  // namespace nimbril
