#include <gtest/gtest.h>

#include "app/settings/support/access_section.h"
#include "app/settings/support/fixture_directories.h"
#include "app/sources/source_descriptor.h"

namespace nimbril {
namespace access_section_test {

ServiceAccess::Way way(std::string title, std::optional<std::string> uses, std::string owner = "account") {
    return {std::move(title), std::move(owner), "admins see it", std::nullopt, std::move(uses)};
}

TEST(AccessSectionHosts, WordsEachNetworkEntry) {
    struct Case {
        std::string_view entry, phrase;
    };
    const Case cases[] = {
        {"*", "Anywhere on the internet"},
        {"{baseURL}", "An address you give it in its settings"},
        {"{open", "{open"},
        {"*.github.com", "github.com and its subdomains"},
        {"api.linear.app", "api.linear.app"},
        {"", ""},
        {"{}", "An address you give it in its settings"},
    };
    for (const Case& c : cases) EXPECT_EQ(AccessSection::hostDescription(c.entry), c.phrase);
}

// One extension over the fixture directory, with the ways and options each case needs.
class AccessSectionTest : public ::testing::Test {
protected:
    InstalledExtension& add(std::string id, std::vector<ServiceAccess::Way> ways) {
        InstalledExtension extension;
        extension.manifest.id = std::move(id);
        extension.manifest.title = "Tracker";
        ServiceAccess access{"Your issues", std::nullopt, std::move(ways), std::nullopt};
        extension.manifest.access = access;
        host.items.push_back(extension);
        return host.items.back();
    }
    AccessSection build() {
        return AccessSection::forExtension(*host.items.back().manifest.access, host.items.back(), host);
    }

    FixtureExtensionDirectory host;
};

TEST_F(AccessSectionTest, ASignInCountsOnlyWithAConnection) {
    add("com.example.tracker", {way("Sign in", "oauth.github")});
    host.preferences.storeSecret("com.example.tracker", "oauth.github");
    host.signInsByID["com.example.tracker"] = {{"github", "GitHub", std::nullopt, {}}};
    EXPECT_TRUE(build().inUse.empty());
    host.signInsByID["com.example.tracker"][0].connections.push_back({"c1", std::nullopt, std::nullopt, 0, {}, false});
    EXPECT_EQ(build().inUse, std::set<std::string>{"oauth.github"});
}

TEST_F(AccessSectionTest, ASecretNameCountsWhenStored) {
    add("com.example.tracker", {way("Token", "token"), way("None", std::nullopt)});
    EXPECT_TRUE(build().inUse.empty());
    host.preferences.storeSecret("com.example.tracker", "token");
    const AccessSection section = build();
    EXPECT_EQ(section.inUse, std::set<std::string>{"token"});
    EXPECT_TRUE(section.isInUse(section.access.ways[0]));
    EXPECT_FALSE(section.isInUse(section.access.ways[1]));
}

TEST_F(AccessSectionTest, KeyedWaysFollowTheOptionElseTheFirst) {
    InstalledExtension& item = add("com.example.tracker", {way("Cloud", "mode=cloud"), way("Server", "mode=server")});
    item.manifest.preferences =
        std::vector<PreferenceDefinition>{{"mode", "Mode", PreferenceDefinition::Kind::dropdown}};
    EXPECT_EQ(build().inUse, std::set<std::string>{"mode=cloud"});
    host.setPreference(PreferenceValue{std::string("server")}, "mode", "com.example.tracker");
    EXPECT_EQ(build().inUse, std::set<std::string>{"mode=server"});
    host.setPreference(PreferenceValue{std::string("other")}, "mode", "com.example.tracker");
    EXPECT_EQ(build().inUse, std::set<std::string>{"mode=cloud"});
    host.setPreference(PreferenceValue{true}, "mode", "com.example.tracker");
    EXPECT_EQ(build().inUse, std::set<std::string>{"mode=cloud"});
}

TEST_F(AccessSectionTest, TheMakersOwnByOriginOrIdInAnyCase) {
    struct Case {
        std::string id;
        InstalledExtension::Origin origin;
        bool own;
    };
    const Case cases[] = {
        {"dev.nimbril.github", InstalledExtension::Origin::user, true},
        {"Dev.Nimbril.GitHub", InstalledExtension::Origin::user, true},
        {"com.example.x", InstalledExtension::Origin::bundled, true},
        {"com.example.x", InstalledExtension::Origin::user, false},
        {"dev.nimbrilx.y", InstalledExtension::Origin::user, false},
    };
    for (const Case& c : cases) {
        host.items.clear();
        add(c.id, {}).origin = c.origin;
        EXPECT_EQ(build().maker.kind == AccessSection::Maker::Kind::nimbril, c.own) << c.id;
    }
}

TEST_F(AccessSectionTest, AnotherMakersHostsAreWordedInOrder) {
    InstalledExtension& item = add("com.example.tracker", {});
    item.manifest.permissions = ExtensionPermissions{std::vector<std::string>{"*.github.com", "*"}, {}, {}};
    EXPECT_EQ(build().maker,
              AccessSection::Maker::other({"github.com and its subdomains", "Anywhere on the internet"}));
}

TEST(AccessSectionFooter, ThreeFootersByMakerAndWays) {
    using M = AccessSection::Maker;
    const ServiceAccess keyedOnly{"r", std::nullopt, {way("A", "mode=a"), way("B", std::nullopt)}, std::nullopt};
    const ServiceAccess withSecret{"r", std::nullopt, {way("A", "token")}, "GitHub"};
    struct Case {
        AccessSection section;
        std::string footer;
    };
    const Case cases[] = {
        {{keyedOnly, "Tracker", M::other({}), {}},
         "It reaches nothing on the internet. Keys and sign-ins stay in your keyring."},
        {{keyedOnly, "Tracker", M::other({"a.com", "b.com", "c.com"}), {}},
         "It reaches only a.com, b.com, and c.com, from this computer. Keys and sign-ins stay in your keyring."},
        {{keyedOnly, "Tracker", M::nimbril(), {}},
         "Nimbril talks to Tracker straight from this computer. Nothing goes through Nimbril\u2019s servers."},
        {{withSecret, "Tracker", M::nimbril(), {}},
         "Nimbril talks to GitHub straight from this computer, and keys and sign-ins stay in your keyring. "
         "Nothing goes through Nimbril\u2019s servers."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.section.footer("en_US"), c.footer);
}

TEST(AccessSectionFooter, WayTitlesByCount) {
    const ServiceAccess one{"r", std::nullopt, {way("A", std::nullopt)}, std::nullopt};
    const ServiceAccess two{"r", std::nullopt, {way("A", std::nullopt), way("B", std::nullopt)}, std::nullopt};
    const AccessSection single{one, "s", AccessSection::Maker::nimbril(), {}};
    const AccessSection several{two, "s", AccessSection::Maker::nimbril(), {}};
    EXPECT_EQ(single.wayTitle(0), "What admins can see");
    EXPECT_EQ(several.wayTitle(0), "What admins can see, by how it\u2019s connected");
    EXPECT_EQ(several.wayTitle(1), "");
}

TEST(AccessSectionBuiltin, InUseFromStoredSecretsOnly) {
    SourceDescriptor source;
    source.id = "builtin.github";
    source.title = "GitHub";
    const ServiceAccess access{"r", std::nullopt, {way("Token", "token"), way("Plain", std::nullopt)}, std::nullopt};
    FixtureBuiltinDirectory host;
    EXPECT_TRUE(AccessSection::forBuiltin(access, source, host).inUse.empty());
    host.preferences.storeSecret("builtin.github", "token");
    const AccessSection section = AccessSection::forBuiltin(access, source, host);
    EXPECT_EQ(section.inUse, std::set<std::string>{"token"});
    EXPECT_EQ(section.maker, AccessSection::Maker::nimbril());
    EXPECT_EQ(section.service, "GitHub");
}

}  // namespace access_section_test
}  // namespace nimbril
