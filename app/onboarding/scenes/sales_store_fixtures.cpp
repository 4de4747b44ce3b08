#include "app/onboarding/scenes/sales_store_fixtures.h"

#include <string>

#include "app/layout/starter_setup.h"

namespace nimbril::SalesStoreFixtures {
namespace {

using Kind = PreferenceDefinition::Kind;

PreferenceDefinition required(std::string name, std::string title, Kind kind, std::string placeholder = {}) {
    PreferenceDefinition definition;
    definition.name = std::move(name);
    definition.title = std::move(title);
    definition.type = kind;
    definition.required = true;
    if (!placeholder.empty()) definition.placeholder = std::move(placeholder);
    return definition;
}

InstalledExtension store(std::string id, std::string title, std::string description,
                         std::vector<PreferenceDefinition> keys) {
    InstalledExtension item;
    item.manifest.icon = std::string(starterIcon(id));
    item.manifest.id = std::move(id);
    item.manifest.title = std::move(title);
    item.manifest.description = std::move(description);
    item.manifest.author = "Nimbril";
    item.manifest.version = "1.0.0";
    item.manifest.preferences = std::move(keys);
    item.origin = InstalledExtension::Origin::bundled;
    item.isEnabled = true;
    std::vector<std::string> missing;
    for (const PreferenceDefinition& key : *item.manifest.preferences) missing.push_back(key.title);
    item.status = InstalledExtension::NeedsSetup{std::move(missing)};
    return item;
}

}  // namespace

std::vector<InstalledExtension> stores() {
    // In the first run's own order of stores, after Stripe, which the gallery's samples hold.
    return {
        store("dev.nimbril.paddle", "Paddle", "Today's transactions and subscriptions.",
              {required("apiKey", "API key", Kind::password, "pdl_live_apikey_\u2026")}),
        store("dev.nimbril.lemon-squeezy", "Lemon Squeezy", "Today's orders and subscriptions.",
              {required("apiKey", "API key", Kind::password)}),
        store("dev.nimbril.polar", "Polar", "Today's orders and subscribers.",
              {required("token", "Access token", Kind::password, "polar_oat_\u2026")}),
        store("dev.nimbril.gumroad", "Gumroad", "Today's sales.", {required("token", "Access token", Kind::password)}),
        store("dev.nimbril.shopify", "Shopify", "Today's orders and sales of your shop.",
              {required("shop", "Shop", Kind::textfield, "your-shop.myshopify.com"),
               required("token", "Admin API access token", Kind::password, "shpat_\u2026")}),
        store("dev.nimbril.dodo", "Dodo Payments", "Today's payments and subscriptions.",
              {required("apiKey", "API key", Kind::password)}),
    };
}

}  // namespace nimbril::SalesStoreFixtures
