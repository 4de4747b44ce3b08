#include "app/settings/support/settings_gallery_samples.h"

#include <memory>

#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/secrets/secret_storing.h"
#include "app/runtime/extension_registry.h"
#include "app/system/preferences_store.h"

namespace nimbril::SettingsGallerySamples {
namespace {

using Kind = PreferenceDefinition::Kind;
using E = InstalledExtension;

constexpr const char* kStripeID = "dev.nimbril.stripe";
constexpr const char* kCrash = "Worker exceeded 64MB heap limit";

struct Sample {
    const char* id;
    const char* title;
    const char* description;
    const char* icon;
    const char* author;
    const char* category;
    const char* interval;
    const char* version;
    E::Status status;
    double cpuMilliseconds;
    std::int64_t heapBytes;
    std::optional<double> ranSecondsAgo;
};

PreferenceDefinition option(std::string name, std::string title, Kind kind) {
    PreferenceDefinition definition;
    definition.name = std::move(name);
    definition.title = std::move(title);
    definition.type = kind;
    return definition;
}

const std::vector<PreferenceDefinition>& stripePreferences() {
    static const std::vector<PreferenceDefinition> definitions = [] {
        PreferenceDefinition key = option("apiKey", "Restricted key", Kind::password);
        key.required = true;
        key.placeholder = "rk_live_\u2026";
        key.description = "Read-only access to charges.";
        PreferenceDefinition currency = option("currency", "Currency", Kind::dropdown);
        currency.data = std::vector<PreferenceDefinition::Choice>{{"US Dollar", "usd"}, {"Euro", "eur"}};
        currency.defaultValue = PreferenceValue{std::string("usd")};
        PreferenceDefinition refunds = option("includeRefunds", "Include refunds", Kind::checkbox);
        refunds.defaultValue = PreferenceValue{false};
        return std::vector<PreferenceDefinition>{key, currency, refunds};
    }();
    return definitions;
}

InstalledExtension made(const Sample& sample, double now) {
    InstalledExtension item;
    item.manifest.id = sample.id;
    item.manifest.title = sample.title;
    item.manifest.description = sample.description;
    item.manifest.icon = sample.icon;
    item.manifest.author = sample.author;
    item.manifest.categories = std::vector<std::string>{sample.category};
    item.manifest.interval = sample.interval;
    item.manifest.version = sample.version;
    item.directory = std::string(kBundledFolder) + sample.id;
    item.origin = E::Origin::bundled;
    item.isEnabled = true;
    item.status = sample.status;
    item.cpuMillisecondsLastHour = sample.cpuMilliseconds;
    item.heapBytes = sample.heapBytes;
    if (sample.ranSecondsAgo) item.lastRunAt = now - *sample.ranSecondsAgo;
    return item;
}

std::optional<ServiceAccess> accessOf(const std::optional<std::filesystem::path>& shipped, std::string_view name) {
    const std::optional<ExtensionManifest> manifest = bundledManifest(shipped, name);
    return manifest ? manifest->access : std::nullopt;
}

}  // namespace

std::optional<ExtensionManifest> bundledManifest(const std::optional<std::filesystem::path>& shipped,
                                                 std::string_view name) {
    // A name that would leave the folder is no folder of it.
    if (!shipped || name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
        return std::nullopt;
    std::string packageJson;
    if (!readWholeFile(*shipped / std::string(name) / "package.json", packageJson)) return std::nullopt;
    return ExtensionRegistry::parseManifest(packageJson);
}

std::vector<std::string> stripeMissing() {
    // An empty store: every required option without a default is missing.
    PreferencesStore empty(std::make_shared<MemoryDefaultsStore>(), std::make_shared<EmptySecretsStore>());
    return empty.missingRequired(kStripeID, stripePreferences());
}

void fillExtensionHost(FixtureExtensionDirectory& host, double now,
                       const std::optional<std::filesystem::path>& shipped) {
    const Sample samples[] = {
        {"dev.nimbril.claude-code", "Claude Code", "Every session at a glance, with the vesk when one needs you.",
         "terminal.fill", "Nimbril", "Agents", "10s", "1.2.0", E::Running{}, 320, 3'200'000, 12.0},
        {kStripeID, "Stripe", "Today\u2019s revenue, live.", "creditcard.fill", "Nimbril", "Finance", "30s", "1.0.0",
         E::NeedsSetup{stripeMissing()}, 0, 0, std::nullopt},
        {"dev.nimbril.vercel", "Vercel", "Deploys as they happen.", "triangle.fill", "Nimbril", "Dev Tools", "15s",
         "0.9.1", E::Crashed{kCrash}, 5600, 64'000'000, 900.0},
        {"dev.nimbril.markets", "Markets", "A ticker for whatever you\u2019re watching.", "chart.line.uptrend.xyaxis",
         "Community \u00b7 @ada_lund", "Finance", "1m", "2.1.0", E::Idle{}, 40, 1'100'000, 3600.0},
        {"dev.nimbril.linear", "Linear", "What\u2019s on your plate, and your inbox.", "checklist", "Nimbril",
         "Developer Tools", "2m", "1.3.0", E::Idle{}, 60, 1'400'000, 45.0},
    };
    host.items.clear();
    for (const Sample& sample : samples) host.items.push_back(made(sample, now));

    InstalledExtension& claude = host.items[0];
    PreferenceDefinition notify = option("notifyOnAttention", "Notify on attention", Kind::checkbox);
    notify.defaultValue = PreferenceValue{true};
    claude.manifest.preferences = std::vector<PreferenceDefinition>{notify};

    InstalledExtension& stripe = host.items[1];
    stripe.manifest.preferences = stripePreferences();
    stripe.manifest.access = accessOf(shipped, "stripe");
    stripe.isEnabled = false;

    host.items[2].lastError = kCrash;

    InstalledExtension& markets = host.items[3];
    markets.directory = "~/.local/share/Nimbril/Extensions/dev.nimbril.markets";
    markets.origin = E::Origin::user;
    markets.isDevelopment = true;

    InstalledExtension& linear = host.items[4];
    linear.manifest.preferences =
        std::vector<PreferenceDefinition>{option("apiKey", "Personal API key", Kind::password)};
    linear.manifest.access = accessOf(shipped, "linear");

    for (const char* folder : {"github", "google-calendar"}) {
        const std::optional<ExtensionManifest> manifest = bundledManifest(shipped, folder);
        if (!manifest) continue;
        InstalledExtension item;
        item.manifest = *manifest;
        item.directory = std::string(kBundledFolder) + manifest->id;
        item.origin = E::Origin::bundled;
        item.isEnabled = true;
        item.status = E::Idle{};
        item.cpuMillisecondsLastHour = 90;
        item.heapBytes = 2'100'000;
        item.lastRunAt = now - 20;
        host.items.push_back(std::move(item));
    }

    // GitHub's token has a value and counts as a saved secret.
    host.preferences.set(PreferenceValue{std::string("ghp_sample")}, "token", "dev.nimbril.github", false);
    host.preferences.storeSecret("dev.nimbril.github", "token");

    host.signInsByID.clear();
    host.signInsByID["dev.nimbril.linear"] = {
        {"linear",
         "Linear",
         std::nullopt,
         {{"a", "org-1", "Ada\u2019s workspace", now - 259'200, std::vector<std::string>{"read", "write"}, false},
          {"b", "org-2", "Northwind Traders", now - 3'456'000, std::vector<std::string>{"read", "write"}, true}}}};
    host.runtimeReady = true;
    host.error.reset();
}

ExtensionInstallReview installReview() {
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

}  // namespace nimbril::SettingsGallerySamples
