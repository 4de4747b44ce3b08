#include "app/settings/support/vesks_gallery_fixtures.h"

namespace nimbril {
namespace {

using Kind = PreferenceDefinition::Kind;
using E = InstalledExtension;

InstalledExtension extension(std::string id, std::string title, std::string icon, std::string description,
                             E::Status status) {
    InstalledExtension item;
    item.manifest.id = std::move(id);
    item.manifest.title = std::move(title);
    item.manifest.icon = std::move(icon);
    item.manifest.description = std::move(description);
    item.manifest.author = "Nimbril";
    item.manifest.version = "1.0.0";
    item.origin = E::Origin::bundled;
    item.isEnabled = true;
    item.status = std::move(status);
    return item;
}

PreferenceDefinition option(std::string name, std::string title, Kind kind) {
    PreferenceDefinition definition;
    definition.name = std::move(name);
    definition.title = std::move(title);
    definition.type = kind;
    return definition;
}

InstalledExtension github(double now) {
    InstalledExtension item = extension("dev.nimbril.github", "GitHub", "chevron.left.forwardslash.chevron.right",
                                        "Pull requests waiting for your review and CI runs.", E::Running{});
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
    PreferenceDefinition token = option("token", "Token", Kind::password);
    token.placeholder = "github_pat_\u2026";
    token.link = PreferenceDefinition::Link{"Create a token", "https://github.com/settings/tokens"};
    PreferenceDefinition query = option("query", "Search", Kind::textfield);
    query.defaultValue = PreferenceValue{std::string("is:open review-requested:@me")};
    item.manifest.preferences = std::vector<PreferenceDefinition>{token, query};
    return item;
}

InstalledExtension linear(double now) {
    InstalledExtension item =
        extension("dev.nimbril.linear", "Linear", "checklist", "Issues assigned to you, by cycle.", E::Idle{});
    item.lastRunAt = now - 86400;
    item.cpuMillisecondsLastHour = 120;
    item.heapBytes = 3'500'000;
    return item;
}

InstalledExtension stripe() {
    InstalledExtension item = extension("dev.nimbril.stripe", "Stripe", "creditcard.fill",
                                        "Today's payments and disputes.", E::NeedsSetup{{"Restricted key"}});
    PreferenceDefinition key = option("apiKey", "Restricted key", Kind::password);
    key.required = true;
    key.placeholder = "rk_live_\u2026";
    key.description = "Read-only access to charges.";
    PreferenceDefinition account = option("account", "Account", Kind::dropdown);
    account.data = std::vector<PreferenceDefinition::Choice>{{"Live", "live"}, {"Test", "test"}};
    account.defaultValue = PreferenceValue{std::string("live")};
    PreferenceDefinition threshold = option("threshold", "Alert above", Kind::number);
    threshold.defaultValue = PreferenceValue{500.0};
    item.manifest.preferences = std::vector<PreferenceDefinition>{key, account, threshold};
    return item;
}

InstalledExtension vercel(double now) {
    InstalledExtension item = extension("dev.nimbril.vercel", "Vercel", "triangle.fill",
                                        "Deployments of your projects.", E::Crashed{"fetch failed: 401 Unauthorized"});
    item.lastError = "fetch failed: 401 Unauthorized";
    item.lastRunAt = now - 3 * 3600;
    item.cpuMillisecondsLastHour = 6200;
    item.heapBytes = 12'000'000;
    return item;
}

InstalledExtension markets() {
    InstalledExtension item = extension("dev.nimbril.markets", "Markets", "chart.line.uptrend.xyaxis",
                                        "Your watchlist's prices through the day.", E::Running{});
    PreferenceDefinition symbols = option("symbols", "Watchlist", Kind::textfield);
    symbols.multiline = true;
    symbols.placeholder = "One symbol per line";
    symbols.defaultValue = PreferenceValue{std::string("AAPL\nMSFT\nNVDA")};
    PreferenceDefinition hours = option("afterHours", "Show after-hours prices", Kind::checkbox);
    item.manifest.preferences = std::vector<PreferenceDefinition>{symbols, hours};
    return item;
}

}  // namespace

void fillVesksGallery(FixtureExtensionDirectory& host, double now, bool watchlist) {
    host.items = {github(now), linear(now)};
    if (watchlist) host.items.push_back(markets());
    host.items.push_back(stripe());
    host.items.push_back(vercel(now));
    host.signInsByID["dev.nimbril.github"] = {{"github", "GitHub", std::nullopt, {}}};
    host.signInsByID["dev.nimbril.linear"] = {
        {"linear",
         "Linear",
         std::nullopt,
         {{"c1", "ada@example.com", "Work", now - 2 * 86400, std::nullopt, false},
          {"c2", std::nullopt, std::nullopt, now - 40 * 86400, std::nullopt, true}}},
        {"slack", "Slack", "The manifest's client ID is missing.", {}},
    };
}

ExtensionInstallReview helpdeskInstallReview() {
    ExtensionManifest manifest;
    manifest.id = "dev.acme.helpdesk";
    manifest.title = "Helpdesk";
    manifest.description = "Tickets assigned to you, and the queue you’re on.";
    manifest.icon = "lifepreserver";
    manifest.author = "Acme";
    manifest.interval = "2m";
    manifest.version = "1.0.0";
    manifest.permissions =
        ExtensionPermissions{std::vector<std::string>{"api.acmehelpdesk.example"}, std::nullopt, std::nullopt};
    OAuthProvider acme;
    acme.title = "Acme Helpdesk";
    acme.authorizeUrl = "https://acmehelpdesk.example/oauth/authorize";
    acme.tokenUrl = "https://api.acmehelpdesk.example/oauth/token";
    acme.clientId = "helpdesk";
    manifest.oauth = std::map<std::string, OAuthProvider>{{"acme", acme}};
    ServiceAccess::Way way{"Sign in with Acme Helpdesk", "you",
                           "Workspace admins see it among the workspace’s connected apps, and can revoke it.",
                           std::nullopt, "oauth.acme"};
    manifest.access = ServiceAccess{"Your open tickets and the queue you’re on, with each customer’s name.",
                                    "Assign to me and Close act as you, and show as you in Acme Helpdesk.",
                                    {way},
                                    std::nullopt};
    return ExtensionInstallReview{std::move(manifest), "/tmp/helpdesk", std::nullopt, std::nullopt};
}

}  // namespace nimbril
