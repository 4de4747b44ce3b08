#pragma once

#include "app/runtime/oauth/oauth_connection_summary.h"

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// One declared sign-in of an extension as the settings show it.
struct ExtensionSignIn {
    std::string provider;  // its name under the manifest's "oauth"
    std::string title;
    // Why it cannot be used, as the declaration's check says; none when usable.
    std::optional<std::string> problem;
    std::vector<OAuthConnectionSummary> connections;

    friend bool operator==(const ExtensionSignIn&, const ExtensionSignIn&) = default;
};

}  // namespace nimbril
