// The keyring through libsecret, asked off the main thread, against a Secret Service stand-in on a
// private bus that can wait before it answers a store (as the desktop's keyring waits for its
// prompt) or refuse it.
#include "app/platform/scheduling/qt_background_work.h"
#include "app/platform/secrets/background_secrets_store.h"
#include "app/platform/secrets/secrets_store.h"

#include "tests/support/stand_in_services.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace secrets_store_bus_test {

constexpr const char* kPrefix = "app.nimbril.test";

class KeyringTest : public StandInsTest {
protected:
    void SetUp() override {
        StandInsTest::SetUp();
        if (HasFatalFailure()) return;
        control("Clear");
    }

    QVariant control(const char* method, const QVariantList& arguments = {}) {
        QDBusInterface interface("dev.nimbril.SecretsTestControl", "/control", "dev.nimbril.SecretsTestControl",
                                 QDBusConnection::sessionBus());
        QDBusMessage answer = interface.callWithArgumentList(QDBus::Block, method, arguments);
        EXPECT_NE(answer.type(), QDBusMessage::ErrorMessage) << answer.errorMessage().toStdString();
        return answer.arguments().value(0);
    }
    std::vector<std::string> items() {
        std::vector<std::string> found;
        for (const QString& item : control("Items").toStringList()) found.push_back(item.toStdString());
        return found;
    }
    std::unique_ptr<BackgroundSecretsStore> open() {
        auto store = std::make_unique<BackgroundSecretsStore>(std::make_shared<SecretsStore>(kPrefix), work);
        EXPECT_TRUE(runEvents(20, [&] { return store->isSettled(); })) << "the keyring was never listed";
        return store;
    }
    // Saves and waits for the keyring's answer.
    Result<void, SecretError> save(SecretStoring& store, std::optional<std::string> secret, const char* name,
                                   const char* owner) {
        std::optional<Result<void, SecretError>> answer;
        store.saveSecret(std::move(secret), name, owner, [&](Result<void, SecretError> saved) { answer = saved; });
        EXPECT_TRUE(runEvents(20, [&] { return answer.has_value(); })) << "the save was never answered";
        return answer.value_or(SecretError{"unanswered"});
    }
    // What reads give once the keyring has answered any question they asked.
    SecretLookup settledLookup(BackgroundSecretsStore& store, const char* name, const char* owner) {
        SecretLookup found = store.lookup(name, owner);
        runEvents(10, [&] { return store.isSettled(); });
        return found.kind == SecretLookup::Kind::unavailable ? store.lookup(name, owner) : found;
    }

    QtBackgroundWork work;
};

TEST_F(KeyringTest, SecretsAreListedKeptReplacedAndRemovedOnePerOwnerAndName) {
    control("AddItem", {QString("app.nimbril.test.dev.example.a"), QString("token"), QString("listed"), QString()});
    control("AddItem", {QString("someone.else.dev.example.a"), QString("token"), QString("theirs"), QString()});
    control("AddItem", {QString("app.nimbril.test.dev.example.locked"), QString("token"), QString("x"), QString()});
    control("LockItem", {QString("app.nimbril.test.dev.example.locked"), QString("token")});
    auto store = open();
    struct Case {
        const char* owner;
        SecretLookup::Kind kind;
        const char* secret;
    };
    // Known from the listing at once, without a question of their own.
    const Case listed[] = {{"dev.example.a", SecretLookup::Kind::found, "listed"},
                           {"dev.example.b", SecretLookup::Kind::absent, ""},
                           {"dev.example.locked", SecretLookup::Kind::unavailable, ""}};
    for (const Case& c : listed) {
        SCOPED_TRACE(c.owner);
        const SecretLookup found = store->lookup("token", c.owner);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.secret, c.secret);
    }

    EXPECT_TRUE(save(*store, "one", "token", "dev.example.b").ok());
    EXPECT_TRUE(save(*store, "two", "token", "dev.example.b").ok());
    EXPECT_TRUE(save(*store, std::nullopt, "token", "dev.example.a").ok());
    EXPECT_TRUE(save(*store, std::nullopt, "never-there", "dev.example.a").ok());
    EXPECT_EQ(store->read("token", "dev.example.b"), "two");
    EXPECT_EQ(store->read("token", "dev.example.a"), std::nullopt);
    EXPECT_EQ(items(), (std::vector<std::string>{"app.nimbril.test.dev.example.b token two",
                                                 "app.nimbril.test.dev.example.locked token x",
                                                 "someone.else.dev.example.a token theirs"}));
    // A store made later finds what the keyring kept.
    auto later = open();
    EXPECT_EQ(later->read("token", "dev.example.b"), "two");
    EXPECT_EQ(later->lookup("token", "dev.example.a").kind, SecretLookup::Kind::absent);
}

// The keyring takes three seconds to store, as while its prompt waits for the person: the main
// loop keeps turning, reads give the new value meanwhile, and the answer comes when it comes.
TEST_F(KeyringTest, ASlowKeyringNeverHoldsUpTheMainThread) {
    auto store = open();
    control("SetStores", {3000, false});
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longestGap = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    ticks.start(10);
    std::optional<Result<void, SecretError>> answer;
    store->saveSecret("tok", "token", "builtin.custom", [&](Result<void, SecretError> saved) { answer = saved; });
    const qint64 asked = clock.elapsed();
    EXPECT_LT(asked, 100) << "saving waited for the keyring";
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(store->read("token", "builtin.custom"), "tok");
    EXPECT_TRUE(store->exists("token", "builtin.custom"));
    ASSERT_TRUE(runEvents(20, [&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->ok());
    EXPECT_GE(clock.elapsed(), 2500) << "the stand-in did not wait";
    EXPECT_LT(longestGap, 100) << "the main loop stood still for " << longestGap << " ms";
    EXPECT_EQ(items(), std::vector<std::string>{"app.nimbril.test.builtin.custom token tok"});
}

// A refusal is told to whoever saved, and reads go back to what the keyring holds.
TEST_F(KeyringTest, ARefusedSaveIsToldAndForgotten) {
    auto store = open();
    ASSERT_TRUE(save(*store, "old", "password", "dev.example.a").ok());
    control("SetStores", {300, true});
    int changes = 0;
    store->setOnChange([&] { ++changes; });
    std::optional<Result<void, SecretError>> answer;
    store->saveSecret("new", "password", "dev.example.a", [&](Result<void, SecretError> saved) { answer = saved; });
    EXPECT_EQ(store->read("password", "dev.example.a"), "new");
    ASSERT_TRUE(runEvents(20, [&] { return answer.has_value(); }));
    ASSERT_FALSE(answer->ok());
    EXPECT_NE(answer->error().description().find("Couldn’t save password for dev.example.a"), std::string::npos)
        << answer->error().description();
    EXPECT_EQ(answer->error().description().find("new"), std::string::npos) << "the secret reached the message";
    EXPECT_GE(changes, 1);
    const SecretLookup after = settledLookup(*store, "password", "dev.example.a");
    EXPECT_EQ(after.kind, SecretLookup::Kind::found);
    EXPECT_EQ(after.secret, "old");
}

}  // namespace secrets_store_bus_test
}  // namespace nimbril::testing
