#include "app/base/web_address.h"

#include "app/base/ascii.h"
#include "app/base/url_pieces.h"

#include <algorithm>

namespace nimbril {

bool isWebScheme(std::string_view scheme) {
    return asciiEqualsIgnoringCase(scheme, "http") || asciiEqualsIgnoringCase(scheme, "https");
}

std::optional<WebAddress> parseWebAddress(std::string_view address) {
    const bool splits = std::any_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    if (splits) return std::nullopt;
    const auto scheme = urlScheme(address);
    if (!scheme || !isWebScheme(*scheme)) return std::nullopt;
    const auto authority = urlAuthority(address);
    if (!authority || authority->host.empty()) return std::nullopt;
    return WebAddress{asciiLowercased(*scheme), authority->writtenHost, authority->port};
}

}  // namespace nimbril
