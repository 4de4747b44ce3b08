#include "app/base/web_address.h"

#include "app/base/ascii.h"

#include <algorithm>

namespace nimbril {

bool isWebScheme(std::string_view scheme) {
    const std::string lower = asciiLowercased(scheme);
    return lower == "http" || lower == "https";
}

std::optional<WebAddress> parseWebAddress(std::string_view address) {
    const bool splits = std::any_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    const auto colon = address.find(':');
    if (splits || colon == std::string_view::npos) return std::nullopt;
    if (!isWebScheme(address.substr(0, colon))) return std::nullopt;
    std::string scheme = asciiLowercased(address.substr(0, colon));
    const std::string_view rest = address.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return std::nullopt;
    std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

    if (authority.empty()) return std::nullopt;
    std::string_view host = authority;
    std::string_view port;
    const auto closing = authority.front() == '[' ? authority.find(']') : std::string_view::npos;
    const auto portColon = authority.find(':', closing == std::string_view::npos ? 0 : closing);
    if (portColon != std::string_view::npos) {
        host = authority.substr(0, portColon);
        port = authority.substr(portColon + 1);
    }
    if (host.empty()) return std::nullopt;
    return WebAddress{std::move(scheme), host, port};
}

}  // namespace nimbril
