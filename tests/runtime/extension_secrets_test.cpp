#include "app/platform/secrets/memory_secrets_store.h"
#include "app/runtime/extension_secrets.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace extension_secrets_test {

inline void PrintTo(const JSONValue& value, std::ostream* out) { *out << value.serialized().value_or("<not JSON>"); }

class Secrets : public ::testing::Test {
protected:
    // The one answer, which a store that keeps its secrets itself gives at once.
    Result<JSONValue, ExtensionSecretsFailure> ask(std::string_view method, JSONValue params) {
        std::vector<Result<JSONValue, ExtensionSecretsFailure>> answers;
        ExtensionSecrets::handle(method, params, store, known,
                                 [&answers](auto answer) { answers.push_back(std::move(answer)); });
        EXPECT_EQ(answers.size(), 1u);
        if (answers.empty())
            return ExtensionSecretsFailure{ExtensionSecretsFailure::Kind::InvalidRequest, "unanswered"};
        return std::move(answers.front());
    }
    static JSONValue request(const std::string& extension, JSONValue name, std::optional<JSONValue> value = {}) {
        JSONValue::Object members{{"extensionId", extension}, {"name", std::move(name)}};
        if (value) members.emplace("value", std::move(*value));
        return JSONValue(std::move(members));
    }
    static std::string failure(const Result<JSONValue, ExtensionSecretsFailure>& result) {
        return result.ok() ? "<ok>" : result.error().description();
    }

    MemorySecretsStore store;
    std::set<std::string> known{"dev.example.a", "dev.example.b"};
};

TEST_F(Secrets, NamesAreCheckedFirst) {
    struct Case {
        const char* label;
        JSONValue params;
        const char* outcome;
    };
    const std::string longest(64, 'a');
    const Case cases[] = {
        {"64 characters", request("dev.example.a", longest, JSONValue("v")), "<ok>"},
        {"every allowed kind", request("dev.example.a", "A.z_0-9", JSONValue("v")), "<ok>"},
        {"65 characters", request("dev.example.a", std::string(65, 'a'), JSONValue("v")), "invalid secret name"},
        {"empty", request("dev.example.a", "", JSONValue("v")), "invalid secret name"},
        {"space", request("dev.example.a", "a b", JSONValue("v")), "invalid secret name"},
        {"slash", request("dev.example.a", "a/b", JSONValue("v")), "invalid secret name"},
        {"accented", request("dev.example.a", "caf\xc3\xa9", JSONValue("v")), "invalid secret name"},
        {"not a string", request("dev.example.a", 3, JSONValue("v")), "invalid secret name"},
        {"no object", JSONValue("token"), "invalid secret name"},
        {"bad name, unknown extension", request("dev.example.nobody", "a b", JSONValue("v")), "invalid secret name"},
        {"unknown extension", request("dev.example.nobody", "token", JSONValue("v")), "unknown extension"},
        {"value missing", request("dev.example.a", "token"), "secret too large"},
        {"value null", request("dev.example.a", "token", JSONValue()), "secret too large"},
        {"largest value", request("dev.example.a", "token", JSONValue(std::string(16384, 'x'))), "<ok>"},
        {"one byte over", request("dev.example.a", "token", JSONValue(std::string(16385, 'x'))), "secret too large"},
        {"a wide character over", request("dev.example.a", "token", JSONValue(std::string(16383, 'x') + "\xc3\xa9")),
         "secret too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::size_t before = store.itemCount();
        auto result = ask("host.secrets.set", c.params);
        EXPECT_EQ(failure(result), c.outcome);
        // A refused request stores nothing.
        if (!result.ok()) {
            EXPECT_EQ(store.itemCount(), before);
        }
    }
}

TEST_F(Secrets, EachExtensionKeepsItsOwn) {
    EXPECT_EQ(*ask("host.secrets.get", request("dev.example.a", "token")), JSONValue::object({{"value", JSONValue()}}));
    ASSERT_TRUE(ask("host.secrets.set", request("dev.example.a", "token", JSONValue("one"))).ok());
    ASSERT_TRUE(ask("host.secrets.set", request("dev.example.b", "token", JSONValue("two"))).ok());
    EXPECT_EQ(*ask("host.secrets.get", request("dev.example.a", "token")), JSONValue::object({{"value", "one"}}));
    EXPECT_EQ(*ask("host.secrets.get", request("dev.example.b", "token")), JSONValue::object({{"value", "two"}}));
    EXPECT_EQ(store.read("secret.token", "dev.example.a"), "one");
    ASSERT_TRUE(ask("host.secrets.delete", request("dev.example.a", "token")).ok());
    EXPECT_EQ(*ask("host.secrets.get", request("dev.example.a", "token")), JSONValue::object({{"value", JSONValue()}}));
    EXPECT_EQ(*ask("host.secrets.get", request("dev.example.b", "token")), JSONValue::object({{"value", "two"}}));
}

TEST_F(Secrets, AKeyringThatRefusesIsAStoreFailure) {
    store.setAvailable(false);
    for (const char* method : {"host.secrets.set", "host.secrets.delete"}) {
        SCOPED_TRACE(method);
        auto result = ask(method, request("dev.example.a", "token", JSONValue("v")));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind, ExtensionSecretsFailure::Kind::StoreFailed);
        EXPECT_EQ(result.error().description(), "the keyring couldn’t store it");
    }
}

}  // namespace extension_secrets_test
}  // namespace nimbril
