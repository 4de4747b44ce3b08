#pragma once

#include "app/runtime/json_value.h"

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// One stored sign-in of an extension as the extension and the settings see it: never its tokens.
struct OAuthConnectionSummary {
    std::string id;
    std::optional<std::string> account;
    std::optional<std::string> label;
    double connectedAt = 0;  // seconds since 1970
    std::optional<std::vector<std::string>> scopes;
    bool needsReconnect = false;

    // {"id", "connectedAt" (an internet date), "needsReconnect"} and the optional members
    // only when present.
    JSONValue json() const;

    friend bool operator==(const OAuthConnectionSummary&, const OAuthConnectionSummary&) = default;
};

}  // namespace nimbril
