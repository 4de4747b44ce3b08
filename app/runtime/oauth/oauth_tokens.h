#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// What a token endpoint granted.
struct OAuthTokens {
    std::string accessToken;  // never empty
    std::optional<std::string> refreshToken;
    std::optional<double> expiresAt;  // seconds since 1970
    std::optional<std::vector<std::string>> scopes;
    friend bool operator==(const OAuthTokens&, const OAuthTokens&) = default;
};

// Why a token endpoint gave no tokens: it turned the grant down, or no usable answer came back.
struct OAuthTransportError {
    enum class Kind { refused, unreachable };
    Kind kind = Kind::unreachable;
    std::string message;  // a complete sentence

    const std::string& description() const { return message; }
    friend bool operator==(const OAuthTransportError&, const OAuthTransportError&) = default;
};

}  // namespace nimbril
