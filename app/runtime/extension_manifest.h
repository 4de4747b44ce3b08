#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/runtime/oauth/oauth_provider.h"
#include "app/system/extension_permissions.h"
#include "app/system/preference_definition.h"
#include "app/system/service_access.h"

namespace nimbril {

// Why no sign-in could be picked from a manifest, as a short phrase for the runtime.
struct OAuthManifestProblem {
    std::string message;

    const std::string& description() const { return message; }
    friend bool operator==(const OAuthManifestProblem&, const OAuthManifestProblem&) = default;
};

// An extension's declared identity, options, permissions and triggers: the "nimbril" object of
// its package.json, with the package's own version.
struct ExtensionManifest {
    struct Triggers {
        std::optional<bool> webhook;  // true: the extension receives webhook events
        // Folders whose changes become file events; a leading "~" stands for the home folder.
        std::optional<std::vector<std::string>> watch;
        friend bool operator==(const Triggers&, const Triggers&) = default;
    };

    using Permissions = ExtensionPermissions;

    // A sign-in picked by `oauthProvider`.
    struct OAuthChoice {
        std::string name;
        OAuthProvider config;
        friend bool operator==(const OAuthChoice&, const OAuthChoice&) = default;
    };

    std::string id;
    std::string title;
    std::optional<std::string> description;
    std::optional<std::string> icon;
    std::optional<std::string> color;  // a tint name, resolved by whoever draws the cards
    std::optional<std::string> author;
    std::optional<std::vector<std::string>> categories;
    std::optional<std::string> interval;  // a number and a unit letter: "90s", "1.5m", "2h", "1d"
    std::optional<Triggers> triggers;
    std::optional<std::vector<PreferenceDefinition>> preferences;
    std::optional<Permissions> permissions;
    std::optional<std::map<std::string, OAuthProvider>> oauth;
    std::optional<ServiceAccess> access;
    std::optional<std::string> version;

    // The shortest interval an extension may run at.
    static constexpr double kMinimumIntervalSeconds = 10;

    // The run interval `interval` names, never below ten seconds; none when it names none.
    // An infinite interval stays infinite: the scheduler's clamp bounds it.
    std::optional<double> intervalSeconds() const;

    // The declared sign-in to use: the one named, or the only one when no name is given,
    // checked against `permissions.network`.
    Result<OAuthChoice, OAuthManifestProblem> oauthProvider(const std::optional<std::string>& name) const;

    friend bool operator==(const ExtensionManifest&, const ExtensionManifest&) = default;
};

// Whether an id is reverse-DNS: two or more non-empty labels of ASCII letters, digits and "-",
// joined by single dots, and nothing else (ids become folder and file names).
bool isReverseDnsId(std::string_view id);

// Whether an id lies in the space of the application's own built-in sources.
bool isBuiltinId(std::string_view id);

}  // namespace nimbril
