// The store that keeps the keyring off the main thread, over a keyring in memory whose answers
// the test hands out one at a time.
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/platform/background_work.h"
#include "app/platform/secrets/background_secrets_store.h"
#include "app/platform/secrets/memory_secrets_store.h"

namespace nimbril {
namespace background_secrets_store_test {

class BackgroundSecretsStoreTest : public ::testing::Test {
protected:
    BackgroundSecretsStoreTest() {
        keyring->putRaw("p.dev.a", "token", "listed");
        keyring->putLocked("p.dev.locked", "token", "hidden");
        keyring->putRaw("elsewhere.dev.a", "token", "theirs");
    }

    std::vector<Result<void, SecretError>>& save(std::optional<std::string> secret, const char* name = "token",
                                                 const char* owner = "dev.a") {
        store.saveSecret(std::move(secret), name, owner,
                         [this](Result<void, SecretError> saved) { answers.push_back(std::move(saved)); });
        return answers;
    }
    SecretLookup::Kind kind(const char* name = "token", const char* owner = "dev.a") {
        return store.lookup(name, owner).kind;
    }

    std::shared_ptr<MemorySecretsStore> keyring = std::make_shared<MemorySecretsStore>("p");
    QueuedBackgroundWork work;
    BackgroundSecretsStore store{keyring, work};
    std::vector<Result<void, SecretError>> answers;
};

TEST_F(BackgroundSecretsStoreTest, ReadsWaitForNothingAndTheListingAnswersThem) {
    // Before the listing has answered nothing is known, and nothing is asked of its own.
    EXPECT_EQ(kind(), SecretLookup::Kind::unavailable);
    EXPECT_EQ(work.pending(), 1u);
    int changes = 0;
    store.setOnChange([&] { ++changes; });
    work.runNext();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(store.isSettled());
    struct Case {
        const char* owner;
        SecretLookup::Kind kind;
        const char* secret;
    };
    const Case cases[] = {{"dev.a", SecretLookup::Kind::found, "listed"},
                          {"dev.b", SecretLookup::Kind::absent, ""},
                          {"dev.locked", SecretLookup::Kind::unavailable, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        const SecretLookup found = store.lookup("token", c.owner);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.secret, c.secret);
    }
    // The locked item is asked about, once however often it is read.
    EXPECT_EQ(kind("token", "dev.locked"), SecretLookup::Kind::unavailable);
    EXPECT_EQ(work.pending(), 1u);
}

TEST_F(BackgroundSecretsStoreTest, ASaveReadsAsDoneAtOnceAndTheKeyringAnswersLater) {
    work.runAll();
    save("new");
    save(std::nullopt, "token", "dev.b");
    save("second", "token", "dev.b");
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(store.read("token", "dev.a"), "new");
    EXPECT_EQ(store.read("token", "dev.b"), "second");
    EXPECT_EQ(keyring->read("token", "dev.a"), "listed") << "the keyring was written on the caller's thread";
    // One at a time, in the order they were made.
    work.runNext();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(keyring->read("token", "dev.a"), "new");
    EXPECT_EQ(keyring->read("token", "dev.b"), std::nullopt);
    EXPECT_EQ(work.pending(), 1u);
    work.runAll();
    ASSERT_EQ(answers.size(), 3u);
    for (const auto& answer : answers) EXPECT_TRUE(answer.ok());
    EXPECT_EQ(keyring->read("token", "dev.b"), "second");
    EXPECT_EQ(store.read("token", "dev.b"), "second");
    EXPECT_TRUE(store.isSettled());
}

TEST_F(BackgroundSecretsStoreTest, ARefusalIsToldAndReadsAskTheKeyringAgain) {
    work.runAll();
    keyring->setAvailable(false);
    int changes = 0;
    store.setOnChange([&] { ++changes; });
    save("refused");
    EXPECT_EQ(store.read("token", "dev.a"), "refused");
    work.runAll();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok());
    EXPECT_EQ(changes, 1);
    keyring->setAvailable(true);
    EXPECT_EQ(kind(), SecretLookup::Kind::unavailable);
    work.runAll();
    EXPECT_EQ(store.read("token", "dev.a"), "listed");
    EXPECT_EQ(changes, 2);
}

TEST_F(BackgroundSecretsStoreTest, AnUnlistableKeyringIsAskedPerSecretAndOnlyFromTheMainThread) {
    keyring->setAvailable(false);
    work.runAll();
    keyring->setAvailable(true);
    std::optional<SecretLookup> elsewhere;
    std::thread([&] { elsewhere = store.lookup("token", "dev.a"); }).join();
    EXPECT_EQ(elsewhere->kind, SecretLookup::Kind::unavailable);
    EXPECT_EQ(work.pending(), 0u);
    EXPECT_EQ(kind(), SecretLookup::Kind::unavailable);
    EXPECT_EQ(kind(), SecretLookup::Kind::unavailable);
    EXPECT_EQ(work.pending(), 1u);
    work.runAll();
    EXPECT_EQ(store.read("token", "dev.a"), "listed");
    EXPECT_EQ(kind("token", "dev.none"), SecretLookup::Kind::unavailable);
    work.runAll();
    EXPECT_EQ(kind("token", "dev.none"), SecretLookup::Kind::absent);
}

}  // namespace background_secrets_store_test
}  // namespace nimbril
