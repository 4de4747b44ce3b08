#include "app/notch/edit/catalog_entry.h"

#include "app/model/sentence_case.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace catalog_entry_test {

using Kind = CatalogEntry::Kind;

CatalogEntry entry(std::string id, Kind kind, std::string category) {
    CatalogEntry made;
    made.id = std::move(id);
    made.kind = kind;
    made.category = std::move(category);
    return made;
}

TEST(CatalogEntry, Needs) {
    struct Case {
        const char* name;
        std::vector<std::string> missing;
        bool needsSetup;
        std::optional<std::string> permission;
        std::optional<std::string> needs;
    };
    const Case cases[] = {
        {"ready", {}, false, std::nullopt, std::nullopt},
        {"a vowel takes an", {"Accessibility access"}, false, std::nullopt, "Needs an accessibility access"},
        {"U takes an", {"Unix socket"}, false, std::nullopt, "Needs an unix socket"},
        {"lower-case vowels too", {"eye"}, false, std::nullopt, "Needs an eye"},
        {"Y takes a", {"YubiKey"}, false, std::nullopt, "Needs a yubiKey"},
        {"a consonant takes a", {"Calendar access"}, false, std::nullopt, "Needs a calendar access"},
        {"an accented vowel is not one of the ten", {"\u00c9clair"}, false, std::nullopt, "Needs a \u00e9clair"},
        {"an empty name takes a", {""}, false, std::nullopt, "Needs a "},
        {"an acronym keeps its case", {"API key"}, false, std::nullopt, "Needs an API key"},
        {"only the first missing thing is named", {"Token", "Account"}, false, std::nullopt, "Needs a token"},
        {"missing wins over permission", {"Token"}, false, "calendar", "Needs a token"},
        {"missing wins over setting up", {"Token"}, true, std::nullopt, "Needs a token"},
        {"setting up wins over permission", {}, true, "calendar", "Needs setting up"},
        {"a permission alone", {}, false, "calendar", "The system asks first"},
    };
    for (const Case& c : cases) {
        CatalogEntry made = entry("x", Kind::extension, "");
        made.missing = c.missing;
        made.needsSetup = c.needsSetup;
        made.permission = c.permission;
        EXPECT_EQ(made.needs(), c.needs) << c.name;
    }
}

TEST(CatalogEntry, Group) {
    struct Case {
        const char* id;
        Kind kind;
        const char* category;
        AddGroup group;
    };
    const Case cases[] = {
        {"builtin.usage", Kind::builtin, "", AddGroup::ai},
        {"dev.nimbril.claude-code", Kind::extension, "Developer", AddGroup::ai},
        {"dev.nimbril.codex", Kind::extension, "", AddGroup::ai},
        {"dev.nimbril.cursor", Kind::extension, "", AddGroup::ai},
        {"dev.nimbril.github", Kind::extension, "Files", AddGroup::developer},
        {"dev.nimbril.linear", Kind::extension, "", AddGroup::developer},
        {"builtin.calendar", Kind::builtin, "", AddGroup::calendars},
        {"dev.nimbril.google-calendar", Kind::extension, "", AddGroup::calendars},
        {"dev.nimbril.calendar-ics", Kind::extension, "", AddGroup::calendars},
        {"dev.nimbril.stripe", Kind::extension, "Design", AddGroup::money},
        {"dev.nimbril.paddle", Kind::extension, "", AddGroup::money},
        {"dev.nimbril.lemon-squeezy", Kind::extension, "", AddGroup::money},
        {"dev.nimbril.polar", Kind::extension, "", AddGroup::money},
        {"dev.nimbril.gumroad", Kind::extension, "", AddGroup::money},
        {"dev.nimbril.shopify", Kind::extension, "", AddGroup::money},
        {"dev.nimbril.dodo", Kind::extension, "", AddGroup::money},
        {"builtin.sales", Kind::builtin, "", AddGroup::money},
        {"dev.nimbril.vercel", Kind::extension, "", AddGroup::deploys},
        {"dev.nimbril.cloudflare", Kind::extension, "", AddGroup::deploys},
        {"dev.nimbril.sentry", Kind::extension, "", AddGroup::deploys},
        {"dev.nimbril.posthog", Kind::extension, "", AddGroup::deploys},
        {"dev.nimbril.markets", Kind::extension, "Finance", AddGroup::everyday},
        {"dev.nimbril.sports", Kind::extension, "", AddGroup::everyday},
        {"builtin.custom", Kind::builtin, "", AddGroup::everyday},
        {"builtin.checklist", Kind::builtin, "", AddGroup::everyday},
        {"builtin.notes", Kind::builtin, "", AddGroup::everyday},
        {"builtin.shelf", Kind::builtin, "Developer", AddGroup::onThisMac},
        {"BUILTIN.SALES", Kind::builtin, "", AddGroup::onThisMac},
        {"image", Kind::tool, "Image", AddGroup::files},
        {"video", Kind::tool, "Video", AddGroup::files},
        {"pdf", Kind::tool, "PDF", AddGroup::files},
        {"json", Kind::tool, "Developer", AddGroup::developer},
        {"color", Kind::tool, "Design", AddGroup::design},
        {"units", Kind::tool, "Everyday", AddGroup::everyday},
        {"lower-case image", Kind::tool, "image", AddGroup::everyday},
        {"lower-case pdf", Kind::tool, "pdf", AddGroup::everyday},
        {"x.dev", Kind::extension, "Developer Tools", AddGroup::developer},
        {"x.dev2", Kind::extension, "developer", AddGroup::developer},
        {"x.ai", Kind::extension, "AI", AddGroup::ai},
        {"x.cal", Kind::extension, "Calendar", AddGroup::calendars},
        {"x.cals", Kind::extension, "calendars", AddGroup::calendars},
        {"x.fin", Kind::extension, "Finance", AddGroup::money},
        {"x.money", Kind::extension, "MONEY", AddGroup::money},
        {"x.mon", Kind::extension, "Monitoring", AddGroup::deploys},
        {"x.dep", Kind::extension, "Deploys", AddGroup::deploys},
        {"x.design", Kind::extension, "Design", AddGroup::design},
        {"x.files", Kind::extension, "Files", AddGroup::files},
        {"x.image", Kind::extension, "Image", AddGroup::more},
        {"x.prod", Kind::extension, "Productivity", AddGroup::everyday},
        {"x.sports", Kind::extension, "Sports", AddGroup::everyday},
        {"x.every", Kind::extension, "Everyday", AddGroup::everyday},
        {"x.other", Kind::extension, "Weather", AddGroup::more},
        {"x.none", Kind::extension, "", AddGroup::more},
    };
    for (const Case& c : cases) EXPECT_EQ(entry(c.id, c.kind, c.category).group(), c.group) << c.id;
}

TEST(CatalogEntry, GroupsByRawValueWithTitles) {
    struct Case {
        int raw;
        std::optional<AddGroup> group;
        const char* title;
    };
    const Case cases[] = {
        {-1, std::nullopt, ""},
        {0, AddGroup::onThisMac, "On this computer"},
        {1, AddGroup::files, "Files"},
        {2, AddGroup::ai, "AI and agents"},
        {3, AddGroup::developer, "Developer"},
        {4, AddGroup::calendars, "Calendars"},
        {5, AddGroup::money, "Money"},
        {6, AddGroup::deploys, "Deploys and errors"},
        {7, AddGroup::design, "Design"},
        {8, AddGroup::everyday, "Everyday"},
        {9, AddGroup::more, "More"},
        {10, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(addGroupOf(c.raw), c.group) << c.raw;
        if (c.group) {
            EXPECT_EQ(title(*c.group), c.title) << c.raw;
        }
    }
    for (std::size_t i = 0; i < kAllAddGroups.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(kAllAddGroups[i]), i);
}

TEST(CatalogEntry, InSentence) {
    struct Case {
        std::string title, inSentence;
    };
    const Case cases[] = {
        {"", ""},
        {"Calendar access", "calendar access"},
        {"macOS", "macOS"},
        {"API keys", "API keys"},
        {"AI", "AI"},
        {"Xcode", "xcode"},
        {"X", "x"},
        {"\u00c9", "\u00e9"},
        {"E\u0301t\u00e9", "e\u0301t\u00e9"},
        {"A b", "A b"},
        {"1st run", "1st run"},
        {"\u00c9t\u00e9", "\u00e9t\u00e9"},
        {"\u0394elta", "\u03b4elta"},
    };
    for (const Case& c : cases) EXPECT_EQ(inSentence(c.title), c.inSentence) << c.title;
}

}  // namespace catalog_entry_test
}  // namespace nimbril
