#include "app/platform/secrets/memory_secrets_store.h"
#include "app/runtime/oauth/oauth_vault.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace nimbril {
namespace oauth_vault_test {

OAuthConnection bare() {
    OAuthConnection c;
    c.id = "abcdefgh";
    c.connectedAt = 1700000000;
    c.accessToken = "at";
    return c;
}

OAuthConnection full() {
    OAuthConnection c = bare();
    c.account = "me@example.com";
    c.label = "Work";
    c.scopes = std::vector<std::string>{"read", "write"};
    c.needsReconnect = true;
    c.refreshToken = "rt";
    c.expiresAt = 1700003600;
    return c;
}

TEST(OAuthVaultDocument, WritesOptionalsOnlyWhenPresentAndReadsBack) {
    EXPECT_EQ(OAuthVault::encode({bare()}),
              R"({"connections":[{"id":"abcdefgh","connectedAt":"2023-11-14T22:13:20Z","needsReconnect":false,)"
              R"("accessToken":"at"}]})");
    for (const OAuthConnection& c : {bare(), full()}) {
        auto back = OAuthVault::decode(OAuthVault::encode({c}));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, std::vector<OAuthConnection>{c});
    }
    OAuthConnection fractional = full();
    fractional.connectedAt += 0.75;
    auto back = OAuthVault::decode(OAuthVault::encode({fractional}));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)[0].connectedAt, 1700000000);
}

TEST(OAuthVaultDocument, RefusesDocumentsItCannotRead) {
    const std::string good =
        R"({"id":"i","connectedAt":"2023-11-14T22:13:20Z","needsReconnect":false,"accessToken":"a")";
    const struct {
        const char* name;
        std::string text;
        bool readable;
    } cases[] = {
        {"good", R"({"connections":[)" + good + "}]}", true},
        {"nulls read as absent", R"({"connections":[)" + good + R"(,"account":null,"expiresAt":null}]})", true},
        {"empty list", R"({"connections":[]})", true},
        {"no connections", "{}", false},
        {"no needsReconnect", R"({"connections":[{"id":"i","connectedAt":"2023-11-14T22:13:20Z","accessToken":"a"}]})",
         false},
        {"fractional date",
         R"({"connections":[{"id":"i","connectedAt":"2023-11-14T22:13:20.5Z","needsReconnect":false,"accessToken":"a"}]})",
         false},
        {"offset date",
         R"({"connections":[{"id":"i","connectedAt":"2023-11-14T22:13:20+01:00","needsReconnect":false,"accessToken":"a"}]})",
         false},
        {"numeric account", R"({"connections":[)" + good + R"(,"account":5}]})", false},
        {"damaged", "{\"connections\":[", false},
    };
    for (const auto& c : cases) EXPECT_EQ(OAuthVault::decode(c.text).has_value(), c.readable) << c.name;
}

TEST(OAuthVault, KeepsOneItemPerExtensionAndSignIn) {
    MemorySecretsStore secrets;
    OAuthVault vault(secrets);
    EXPECT_TRUE(vault.save({full()}, "com.a", "github"));
    EXPECT_TRUE(vault.save({bare()}, "com.a", "google"));
    EXPECT_TRUE(vault.save({bare(), full()}, "com.b", "github"));
    EXPECT_TRUE(secrets.hasItem("app.nimbril.mac.extension.com.a", "oauth.github"));
    EXPECT_EQ(vault.connections("com.a", "github"), std::vector<OAuthConnection>{full()});
    EXPECT_EQ(vault.connections("com.a", "google"), std::vector<OAuthConnection>{bare()});
    EXPECT_EQ(vault.connections("com.b", "github"), (std::vector<OAuthConnection>{bare(), full()}));
    EXPECT_TRUE(vault.connections("com.c", "github").empty());

    EXPECT_TRUE(vault.save({}, "com.a", "github"));
    EXPECT_FALSE(secrets.hasItem("app.nimbril.mac.extension.com.a", "oauth.github"));
    EXPECT_TRUE(vault.connections("com.a", "github").empty());

    secrets.putRaw("app.nimbril.mac.extension.com.a", "oauth.google", "{not json");
    EXPECT_TRUE(vault.connections("com.a", "google").empty());
    EXPECT_TRUE(secrets.hasItem("app.nimbril.mac.extension.com.a", "oauth.google"));

    secrets.setAvailable(false);
    EXPECT_FALSE(vault.save({bare()}, "com.a", "github"));
}

TEST(OAuthVault, SummaryJSONHasOnlyTheRequiredKeysWhenBare) {
    const auto json = bare().summary().json();
    const auto text = json.serialized();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(nlohmann::json::parse(*text),
              nlohmann::json({{"id", "abcdefgh"}, {"connectedAt", "2023-11-14T22:13:20Z"}, {"needsReconnect", false}}));
}

}  // namespace oauth_vault_test
}  // namespace nimbril
