#include "app/onboarding/scenes/github_sample_extension.h"

#include <string>
#include <vector>

namespace nimbril::GitHubSampleExtension {

InstalledExtension make(double now) {
    using Kind = PreferenceDefinition::Kind;
    InstalledExtension item;
    item.manifest.id = "dev.nimbril.github";
    item.manifest.title = "GitHub";
    item.manifest.icon = "chevron.left.forwardslash.chevron.right";
    item.manifest.description = "Pull requests waiting for your review and CI runs.";
    item.manifest.author = "Nimbril";
    item.manifest.version = "1.0.0";
    item.origin = InstalledExtension::Origin::bundled;
    item.isEnabled = true;
    item.status = InstalledExtension::Running{};
    item.cpuMillisecondsLastHour = 820;
    item.heapBytes = 6'000'000;
    item.lastRunAt = now - 240;
    item.manifest.permissions = ExtensionPermissions{std::vector<std::string>{"api.github.com"}, {}, {}};
    ServiceAccess access;
    access.reads = "Pull requests, reviews and check runs of the repositories you choose.";
    access.changes = "Nothing: it only reads.";
    access.service = "GitHub";
    access.ways = {
        {"Sign in with GitHub", "personal", "Organization owners see that the app was authorised.", std::nullopt,
         "oauth.github"},
        {"Fine-grained token", "account", "Organization owners can list and revoke the token.",
         "An owner may have to approve the token.", "token"},
    };
    item.manifest.access = access;
    PreferenceDefinition token;
    token.name = "token";
    token.title = "Token";
    token.type = Kind::password;
    token.placeholder = "github_pat_\u2026";
    token.link = PreferenceDefinition::Link{"Create a token", "https://github.com/settings/tokens"};
    PreferenceDefinition query;
    query.name = "query";
    query.title = "Search";
    query.type = Kind::textfield;
    query.defaultValue = PreferenceValue{std::string("is:open review-requested:@me")};
    item.manifest.preferences = std::vector<PreferenceDefinition>{token, query};
    return item;
}

}  // namespace nimbril::GitHubSampleExtension
