#pragma once

#include "app/runtime/oauth/oauth_connection_summary.h"

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// One signed-in account of an extension's sign-in, tokens included. Only the broker and its
// vault see it; everything else gets the summary.
struct OAuthConnection {
    std::string id;
    std::optional<std::string> account;
    std::optional<std::string> label;
    double connectedAt = 0;  // seconds since 1970
    std::optional<std::vector<std::string>> scopes;
    bool needsReconnect = false;
    std::string accessToken;
    std::optional<std::string> refreshToken;
    std::optional<double> expiresAt;  // none: never renewed ahead of time

    OAuthConnectionSummary summary() const { return {id, account, label, connectedAt, scopes, needsReconnect}; }
    friend bool operator==(const OAuthConnection&, const OAuthConnection&) = default;
};

}  // namespace nimbril
