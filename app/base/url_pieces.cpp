#include "app/base/url_pieces.h"

#include <algorithm>

namespace nimbril {
namespace {

// Where the scheme's colon stands: the first colon, when no "/", "?" or "#" comes before it.
std::size_t schemeColon(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::size_t delimiter = text.find_first_of("/?#");
    if (colon == std::string_view::npos || (delimiter != std::string_view::npos && delimiter < colon))
        return std::string_view::npos;
    return colon;
}

}  // namespace

std::optional<std::string_view> urlScheme(std::string_view reference) {
    const std::size_t colon = schemeColon(reference);
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    return reference.substr(0, colon);
}

std::optional<UrlAuthority> urlAuthority(std::string_view reference) {
    const std::size_t colon = schemeColon(reference);
    if (colon == 0) return std::nullopt;  // an empty scheme
    const std::size_t start = colon == std::string_view::npos ? 0 : colon + 1;
    if (reference.substr(start, 2) != "//") return std::nullopt;
    const std::size_t begin = start + 2;
    const std::size_t end = std::min(reference.find_first_of("/?#", begin), reference.size());
    std::string_view authority = reference.substr(begin, end - begin);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

    UrlAuthority parts;
    parts.end = end;
    std::string_view afterHost;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        parts.ipv6Literal = true;
        parts.host = authority.substr(1, close - 1);
        parts.writtenHost = authority.substr(0, close + 1);
        afterHost = authority.substr(close + 1);
        if (!afterHost.empty() && afterHost.front() != ':') return std::nullopt;
    } else {
        const std::size_t portColon = authority.find(':');
        parts.host = authority.substr(0, portColon);
        parts.writtenHost = parts.host;
        afterHost = portColon == std::string_view::npos ? std::string_view() : authority.substr(portColon);
    }
    if (!afterHost.empty()) parts.port = afterHost.substr(1);
    return parts;
}

}  // namespace nimbril
