#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include <libsecret/secret.h>

#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/secrets/secrets_store.h"

namespace nimbril {
namespace secrets_store_test {

// The contract, run against the fake and, when asked for, the real Secret Service.
void exerciseContract(SecretStoring& store) {
    EXPECT_TRUE(store.remove("missing", "owner.a"));  // deleting nothing succeeds
    EXPECT_FALSE(store.exists("k", "owner.a"));

    ASSERT_TRUE(store.write("one", "k", "owner.a"));
    ASSERT_TRUE(store.write("two ünïcode", "k", "owner.a"));
    ASSERT_TRUE(store.write("other", "k", "owner.b"));
    EXPECT_EQ(store.read("k", "owner.a"), "two ünïcode");
    EXPECT_EQ(store.read("k", "owner.b"), "other");

    EXPECT_TRUE(store.remove("k", "owner.a"));
    EXPECT_EQ(store.read("k", "owner.a"), std::nullopt);
    EXPECT_EQ(store.read("k", "owner.b"), "other");
    EXPECT_TRUE(store.remove("k", "owner.b"));
}

TEST(MemorySecretsStoreTest, KeepsTheContract) {
    MemorySecretsStore store("app.nimbril.mac.extension.profile.work");
    exerciseContract(store);
    ASSERT_TRUE(store.write("v", "k", "builtin.a"));
    ASSERT_TRUE(store.write("w", "k", "builtin.a"));
    EXPECT_EQ(store.itemCount(), 1u);
    EXPECT_TRUE(store.hasItem("app.nimbril.mac.extension.profile.work.builtin.a", "k"));
}

TEST(MemorySecretsStoreTest, UnreadableItemsReadAsMissingAndCanBeReplaced) {
    MemorySecretsStore store("p");
    store.putRaw("p.o", "bytes", std::string("\xC3\x28", 2));
    EXPECT_EQ(store.read("bytes", "o"), std::nullopt);
    EXPECT_FALSE(store.exists("bytes", "o"));

    store.putLocked("p.o", "locked", "hidden");
    EXPECT_EQ(store.read("locked", "o"), std::nullopt);
    ASSERT_TRUE(store.write("new", "locked", "o"));
    EXPECT_EQ(store.read("locked", "o"), "new");
}

TEST(MemorySecretsStoreTest, AnAbsentServiceFailsWrites) {
    MemorySecretsStore store;
    ASSERT_TRUE(store.write("v", "k", "o"));
    store.setAvailable(false);
    EXPECT_EQ(store.read("k", "o"), std::nullopt);
    EXPECT_FALSE(store.write("w", "k", "o"));
    EXPECT_FALSE(store.remove("k", "o"));
    const auto written = store.writeSecret("w", "k", "o");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().description(), SecretError::noKeyring().message);
}

TEST(MemorySecretsStoreTest, ALookupTellsAMissingSecretFromAKeyringThatCannotSay) {
    using Kind = SecretLookup::Kind;
    MemorySecretsStore store("p");
    ASSERT_TRUE(store.write("v", "k", "o"));
    store.putLocked("p.o", "locked", "hidden");
    store.putRaw("p.o", "bytes", std::string("\xC3\x28", 2));
    struct Case {
        const char* name;
        Kind kind;
        std::string secret;
    };
    const Case cases[] = {
        {"k", Kind::found, "v"},
        {"absent", Kind::absent, ""},
        {"locked", Kind::unavailable, ""},
        {"bytes", Kind::absent, ""},
    };
    for (const Case& c : cases) {
        const SecretLookup found = store.lookup(c.name, "o");
        EXPECT_EQ(found.kind, c.kind) << c.name;
        EXPECT_EQ(found.secret, c.secret) << c.name;
    }
    store.setAvailable(false);
    for (const char* name : {"k", "absent"}) EXPECT_EQ(store.lookup(name, "o").kind, Kind::unavailable) << name;
}

TEST(EmptySecretsStoreTest, KeepsNothing) {
    EmptySecretsStore store;
    EXPECT_TRUE(store.write("v", "k", "o"));
    EXPECT_EQ(store.read("k", "o"), std::nullopt);
    EXPECT_FALSE(store.exists("k", "o"));
    EXPECT_TRUE(store.remove("k", "o"));
}

TEST(SecretsStoreTest, WithoutASessionBusReadsGiveNothingAndWritesFail) {
    // Each test runs in its own process, so the bus address only affects this one.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/nimbril-test-bus", 1);
    SecretsStore store("app.nimbril.mac.test");
    EXPECT_FALSE(SecretsStore::isServiceAvailable());
    EXPECT_EQ(store.read("k", "o"), std::nullopt);
    EXPECT_EQ(store.lookup("k", "o").kind, SecretLookup::Kind::unavailable);
    EXPECT_FALSE(store.exists("k", "o"));
    EXPECT_FALSE(store.write("v", "k", "o"));
    EXPECT_FALSE(store.remove("k", "o"));
    const auto written = store.writeSecret("my-secret-value", "k", "o");
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().description().find("no Secret Service is running"), std::string::npos);
    EXPECT_EQ(written.error().description().find("my-secret-value"), std::string::npos);
}

TEST(SecretsStoreTest, RealSecretServiceWhenAsked) {
    const char* wanted = std::getenv("NIMBRIL_TEST_SECRET_SERVICE");
    if (wanted == nullptr || std::string(wanted) != "1" || !SecretsStore::isServiceAvailable())
        GTEST_SKIP() << "set NIMBRIL_TEST_SECRET_SERVICE=1 with a running Secret Service";
    SecretsStore store("app.nimbril.mac.test." + std::to_string(::getpid()));
    exerciseContract(store);

    // A locked keyring is never unlocked by a read: the secret reads as missing, no prompt.
    ASSERT_TRUE(store.write("v", "locked", "owner.a"));
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    ASSERT_NE(service, nullptr);
    SecretCollection* collection =
        secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    ASSERT_NE(collection, nullptr);
    GList* objects = g_list_append(nullptr, collection);
    EXPECT_TRUE(secret_service_lock_sync(service, objects, nullptr, nullptr, &error));
    EXPECT_EQ(store.read("locked", "owner.a"), std::nullopt);
    EXPECT_FALSE(store.exists("locked", "owner.a"));
    g_list_free(objects);
    g_object_unref(collection);
    g_object_unref(service);
}

}  // namespace secrets_store_test
}  // namespace nimbril
