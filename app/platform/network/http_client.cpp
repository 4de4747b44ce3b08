#include "app/platform/network/http_client.h"

#include "app/base/ascii.h"
#include "app/base/url_pieces.h"
#include "app/base/web_address.h"

#include <algorithm>
#include <cctype>

namespace nimbril {

std::optional<std::string> HttpAnswer::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() != name.size()) continue;
        if (asciiEqualsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}
namespace {

// A header name is an HTTP token.
bool isToken(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

bool isFieldValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7f;
    });
}

}  // namespace

bool reachedNoServer(HttpError error) {
    return error == HttpError::noConnection || error == HttpError::hostNotFound || error == HttpError::cannotConnect ||
           error == HttpError::connectionLost;
}

std::string refusalOf(const HttpRequest& request) {
    if (!parseWebAddress(request.url)) return "not a web address";
    if (!request.method.empty() && !isToken(request.method)) return "a method that is not valid";
    for (const auto& [name, value] : request.headers)
        if (!isToken(name) || !isFieldValue(value)) return "a header that is not valid";
    return {};
}

std::string addressForErrors(std::string_view url) {
    const auto authority = urlAuthority(url);
    if (!authority) return std::string(url.substr(0, url.find_first_of("?#")));
    // The host as written with its port, without the user information before it.
    const std::size_t hostStart = std::size_t(authority->writtenHost.data() - url.data());
    const std::size_t slashes = urlScheme(url) ? urlScheme(url)->size() + 1 : 0;
    const std::size_t pathEnd = std::min(url.find_first_of("?#", authority->end), url.size());
    return std::string(url.substr(0, slashes + 2)) + std::string(url.substr(hostStart, authority->end - hostStart)) +
           std::string(url.substr(authority->end, pathEnd - authority->end));
}

}  // namespace nimbril
