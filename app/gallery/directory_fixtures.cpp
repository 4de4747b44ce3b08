#include "app/gallery/fixture_slots.h"

namespace nimbril {

// The one sample directory: the notch's scenes search it and the settings gallery's browser lists
// it. Each listing lies in its own author's space, its package a release of its own repository.
std::vector<DirectoryListing> GalleryFixtures::directory() {
    auto listing = [](std::string id, std::string title, std::string author, std::string repo, std::string icon,
                      std::string description) {
        DirectoryListing entry;
        entry.id = std::move(id);
        entry.title = std::move(title);
        entry.author = std::move(author);
        entry.repo = std::move(repo);
        entry.icon = std::move(icon);
        entry.description = std::move(description);
        entry.version = "1.2.0";
        // The package file is named by the title; a space is written as an address writes it.
        std::string file;
        for (const char c : entry.title) file += c == ' ' ? std::string("%20") : std::string(1, c);
        entry.file = "https://github.com/" + entry.repo + "/releases/download/v1.2.0/" + file + ".nimbril";
        entry.sha256 = std::string(64, '0');
        return entry;
    };
    DirectoryListing gas = listing("dev.ada.gas-prices", "Gas Prices", "Ada Lund", "ada-lund/nimbril-gas",
                                   "fuelpump.fill", "The price at your nearest stations, and a peek when it drops.");
    gas.permissions =
        ExtensionPermissions{std::vector<std::string>{"api.fuelprices.example"}, std::nullopt, std::nullopt};
    DirectoryListing shop =
        listing("dev.northwind.shopify-orders", "Shopify Orders", "Northwind Traders", "northwind/nimbril-shopify",
                "bag.fill", "Orders today against yesterday by now, and each new one as it lands.");
    shop.permissions = ExtensionPermissions{std::vector<std::string>{"*.myshopify.com"}, std::nullopt, std::nullopt};
    DirectoryListing hex = listing("dev.ada.hex-color", "Hex Color", "Ada Lund", "ada-lund/hex", "paintpalette.fill",
                                   "Paste a hex colour and get its RGB and HSL.");
    hex.tools = std::vector<std::string>{"Hex Color"};
    return {gas, shop, hex};
}

}  // namespace nimbril
