#include "app/model/url_reference.h"

namespace nimbril {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isSchemeCharacter(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.'; }

// Where the scheme's colon stands: the first colon, when no "/", "?" or "#" comes before it.
std::size_t schemeColon(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::size_t delimiter = text.find_first_of("/?#");
    if (colon == std::string_view::npos || (delimiter != std::string_view::npos && delimiter < colon))
        return std::string_view::npos;
    return colon;
}

}  // namespace

bool isUrlReference(std::string_view text) {
    if (text.empty()) return false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;
        switch (c) {
            case '"':
            case '<':
            case '>':
            case '\\':
            case '^':
            case '`':
            case '{':
            case '|':
            case '}':
                return false;
            default:
                break;
        }
    }
    const std::size_t colon = schemeColon(text);
    if (colon != std::string_view::npos) {
        if (colon == 0 || !isAsciiLetter(text[0])) return false;
        for (std::size_t i = 1; i < colon; ++i)
            if (!isSchemeCharacter(text[i])) return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])) return false;
    }
    return true;
}

std::optional<std::string_view> urlScheme(std::string_view reference) {
    const std::size_t colon = schemeColon(reference);
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    return reference.substr(0, colon);
}

std::optional<std::string_view> urlHost(std::string_view reference) {
    const std::size_t colon = schemeColon(reference);
    std::string_view rest = colon == std::string_view::npos ? reference : reference.substr(colon + 1);
    if (!rest.starts_with("//")) return std::nullopt;
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host.empty()) return std::nullopt;
    return host;
}

}  // namespace nimbril
