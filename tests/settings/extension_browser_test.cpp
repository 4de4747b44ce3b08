#include <gtest/gtest.h>

#include "app/settings/support/extension_browser.h"

namespace nimbril {
namespace extension_browser_test {

DirectoryListing listing(std::string id, std::string title, std::string author, std::string repo,
                         std::optional<std::vector<std::string>> categories = std::nullopt) {
    DirectoryListing entry;
    entry.id = std::move(id);
    entry.title = std::move(title);
    entry.author = std::move(author);
    entry.repo = std::move(repo);
    entry.version = "1.2.0";
    entry.categories = std::move(categories);
    entry.tools = std::vector<std::string>{"hammer"};
    return entry;
}

InstalledExtension installed(std::string id, std::optional<std::string> version) {
    InstalledExtension item;
    item.manifest.id = std::move(id);
    item.manifest.version = std::move(version);
    return item;
}

const std::vector<DirectoryListing> kEntries{
    listing("dev.ada.weather", "Weather", "Ada", "ada/weather", std::vector<std::string>{"Forecast"}),
    listing("dev.bo.stocks", "Stocks", "Bo", "acme/stocks"),
    listing("dev.cy.tides", "Tides", "Cy", "cy/tides"),
};

std::vector<std::string> shownIDs(const ExtensionBrowser& browser) {
    std::vector<std::string> ids;
    for (const DirectoryListing* entry : browser.shown(kEntries)) ids.push_back(entry->id);
    return ids;
}

TEST(ExtensionBrowser, SearchKeepsEntriesHoldingEveryWord) {
    struct Case {
        std::string query;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"", {"dev.ada.weather", "dev.bo.stocks", "dev.cy.tides"}},
        {"   ", {"dev.ada.weather", "dev.bo.stocks", "dev.cy.tides"}},
        {"WEATHER forecast", {"dev.ada.weather"}},
        {"acme", {"dev.bo.stocks"}},
        {"dev.bo", {}},
        {"1.2.0", {}},
        {"hammer", {}},
        {"t", {"dev.ada.weather", "dev.bo.stocks", "dev.cy.tides"}},
        {"weather\ttides", {}},
    };
    for (const Case& c : cases) {
        ExtensionBrowser browser;
        browser.query = c.query;
        EXPECT_EQ(shownIDs(browser), c.ids) << c.query;
    }
    ExtensionBrowser none;
    none.query = "Zebra";
    EXPECT_EQ(none.nothingMatches(), "Nothing matches “Zebra”.");
}

TEST(ExtensionBrowser, SelectionFallsBackToTheFirstShownAndComesBack) {
    ExtensionBrowser browser;
    EXPECT_EQ(browser.selected(kEntries)->id, "dev.ada.weather");
    browser.selectedID = "dev.unknown";
    EXPECT_EQ(browser.selected(kEntries)->id, "dev.ada.weather");
    browser.failure = "The file couldn’t be downloaded. Try again in a moment.";
    browser.choose("dev.cy.tides");
    EXPECT_FALSE(browser.failure);
    browser.query = "stocks";
    EXPECT_EQ(browser.selected(kEntries)->id, "dev.bo.stocks");
    browser.query = "";
    EXPECT_EQ(browser.selected(kEntries)->id, "dev.cy.tides");
    browser.query = "nothing";
    EXPECT_EQ(browser.selected(kEntries), nullptr);
}

TEST(ExtensionBrowser, BadgeAndButtonTable) {
    const DirectoryListing& weather = kEntries[0];
    using Button = ExtensionBrowser::Button;
    struct Case {
        const char* name;
        std::vector<InstalledExtension> installed;
        std::optional<std::string> downloading;
        std::optional<std::string> badge;
        Button button;
    };
    const Case cases[] = {
        {"not installed", {}, std::nullopt, std::nullopt, {"Install", true, true}},
        {"older copy", {installed("dev.ada.weather", "1.1.9")}, std::nullopt, "Update", {"Update", true, true}},
        {"copy without version",
         {installed("dev.ada.weather", std::nullopt)},
         std::nullopt,
         "Update",
         {"Update", true, true}},
        {"same version",
         {installed("dev.ada.weather", "1.2.0")},
         std::nullopt,
         "Installed",
         {"Installed", false, false}},
        {"newer copy", {installed("dev.ada.weather", "2.0")}, std::nullopt, "Installed", {"Installed", false, false}},
        {"this one downloading", {}, "dev.ada.weather", std::nullopt, {"Downloading…", true, false}},
        {"another downloading", {}, "dev.cy.tides", std::nullopt, {"Install", true, false}},
        {"installed while downloading",
         {installed("dev.ada.weather", "1.2.0")},
         "dev.ada.weather",
         "Installed",
         {"Installed", false, false}},
    };
    for (const Case& c : cases) {
        ExtensionBrowser browser;
        browser.downloading = c.downloading;
        EXPECT_EQ(ExtensionBrowser::badge(weather, c.installed), c.badge) << c.name;
        EXPECT_EQ(browser.button(weather, c.installed), c.button) << c.name;
    }
}

TEST(ExtensionBrowser, FactsInTheirOrderWithTheirEmptyText) {
    using Fact = ExtensionBrowser::Fact;
    DirectoryListing bare = kEntries[2];
    bare.tools = std::vector<std::string>{};
    const std::vector<Fact> bareFacts{{"It can reach", "network", "Nothing on the internet"}};
    EXPECT_EQ(ExtensionBrowser::facts(bare), bareFacts);
    DirectoryListing full = kEntries[0];
    full.permissions =
        ExtensionPermissions{std::vector<std::string>{"*", "{url}", "*.example.com", "api.x.org", "api.x.org"},
                             std::vector<std::string>{"~/Notes"}, std::vector<std::string>{"git", "jq"}};
    const std::vector<Fact> expected{
        {"It can reach", "network",
         "Anywhere on the internet, An address you give it in its settings, example.com and its subdomains, "
         "api.x.org, api.x.org"},
        {"It can run", "terminal", "git, jq"},
        {"It reads and writes", "folder", "~/Notes"},
        {"Tools", "wrench.and.screwdriver", "hammer"},
    };
    EXPECT_EQ(ExtensionBrowser::facts(full), expected);
    EXPECT_EQ(ExtensionBrowser::repositoryPage(full, "https://github.com/"), "https://github.com/ada/weather");
    EXPECT_EQ(ExtensionBrowser::symbol(full), "puzzlepiece.extension");
}

}  // namespace extension_browser_test
}  // namespace nimbril
