#include "app/render/components/web_link.h"

#include "app/base/ascii.h"

namespace nimbril {
namespace {

// The scheme's end, or npos when the text does not start with a scheme and a colon.
std::size_t schemeEnd(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos) return std::string_view::npos;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!(letter || (i > 0 && other))) return std::string_view::npos;
    }
    return colon;
}

// What may stand in a host as it is; every other byte is percent-encoded.
bool isHostCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~%!$&'()*+,;=:").find(c) != std::string_view::npos;
}

std::string percentEncoded(std::string_view host) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : host) {
        if (isHostCharacter(c)) {
            encoded += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        encoded += '%';
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 0x0F];
    }
    return encoded;
}

}  // namespace

bool isWebLink(std::string_view url) {
    const std::size_t end = schemeEnd(url);
    if (end == std::string_view::npos) return false;
    const std::string scheme = asciiLowercased(url.substr(0, end));
    return scheme == "http" || scheme == "https";
}

std::string linkHost(std::string_view url) {
    const std::size_t end = schemeEnd(url);
    if (end == std::string_view::npos) return {};
    std::string_view rest = url.substr(end + 1);
    if (!rest.starts_with("//")) return {};
    std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string() : percentEncoded(authority.substr(1, close - 1));
    }
    return percentEncoded(authority.substr(0, authority.find(':')));
}

}  // namespace nimbril
