#include "app/base/percent_decoding.h"
#include "app/base/percent_encoding.h"
#include "app/runtime/oauth/oauth_provider.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace nimbril {
namespace {

// A query item's name as the provider reads it: "+" is a space and escapes are decoded.
std::string decodedName(std::string_view raw) {
    std::string name(raw);
    std::replace(name.begin(), name.end(), '+', ' ');
    return percentDecoded(name).value_or(name);
}

std::string item(std::string_view name, std::string_view value) {
    return percentEncoded(name) + "=" + percentEncoded(value);
}

}  // namespace

bool OAuthProvider::isReservedName(std::string_view name) {
    static constexpr std::array<std::string_view, 6> kReserved = {
        "client_id", "redirect_uri", "response_type", "state", "code_challenge", "code_challenge_method"};
    return std::find(kReserved.begin(), kReserved.end(), name) != kReserved.end();
}

std::string OAuthProvider::authorizationURL(std::string_view state, std::string_view challenge) const {
    std::string_view address = authorizeUrl;
    std::string fragment;
    if (const std::size_t hash = address.find('#'); hash != std::string_view::npos) {
        fragment = std::string(address.substr(hash));
        address = address.substr(0, hash);
    }
    std::string_view base = address;
    std::string_view query;
    if (const std::size_t mark = address.find('?'); mark != std::string_view::npos) {
        base = address.substr(0, mark);
        query = address.substr(mark + 1);
    }

    std::vector<std::string> items;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (piece.empty()) continue;
        if (isReservedName(decodedName(piece.substr(0, piece.find('='))))) continue;
        items.emplace_back(piece);
    }
    items.push_back(item("client_id", clientId));
    items.push_back(item("redirect_uri", kRedirectURI));
    items.push_back(item("response_type", "code"));
    items.push_back(item("state", state));
    items.push_back(item("code_challenge", challenge));
    items.push_back(item("code_challenge_method", "S256"));
    if (scopes && !scopes->empty()) {
        const std::string separator = scopeSeparator.value_or(" ");
        std::string joined;
        for (std::size_t i = 0; i < scopes->size(); ++i) joined += (i ? separator : "") + (*scopes)[i];
        items.push_back(item("scope", joined));
    }
    if (params) {
        // A std::map is already in ascending name order.
        for (const auto& [name, value] : *params)
            if (!isReservedName(name) && name != "scope") items.push_back(item(name, value));
    }

    std::string out(base);
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "&" : "?") + items[i];
    return out + fragment;
}

}  // namespace nimbril
