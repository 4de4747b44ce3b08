#include "app/system/preferences_store.h"

#include <gtest/gtest.h>

#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/secrets/memory_secrets_store.h"

namespace nimbril {
namespace preferences_store_test {

using Kind = PreferenceDefinition::Kind;

PreferenceDefinition option(std::string name, Kind kind, bool required = false,
                            std::optional<PreferenceValue> fallback = std::nullopt) {
    PreferenceDefinition definition;
    definition.title = "Title of " + name;
    definition.name = std::move(name);
    definition.type = kind;
    definition.required = required;
    definition.defaultValue = std::move(fallback);
    return definition;
}

class PreferencesStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryDefaultsStore> defaults = std::make_shared<MemoryDefaultsStore>();
    std::shared_ptr<MemorySecretsStore> secrets = std::make_shared<MemorySecretsStore>("prefix");
    PreferencesStore store{defaults, secrets};
};

TEST_F(PreferencesStoreTest, ValuesLiveUnderTheOwnersKeyAndPasswordsInSecrets) {
    const auto city = option("city", Kind::textfield);
    const auto key = option("apiKey", Kind::password);
    const auto flag = option("flag", Kind::checkbox);
    const auto count = option("count", Kind::number);

    EXPECT_EQ(store.value("flag", "builtin.a", &flag), std::nullopt);  // never set is not false
    store.setValue(PreferenceValue(std::string("Oslo")), "city", "builtin.a", &city);
    store.setValue(PreferenceValue(std::string("s3cret")), "apiKey", "builtin.a", &key);
    store.setValue(PreferenceValue(true), "flag", "builtin.a", &flag);
    store.setValue(PreferenceValue(3.0), "count", "builtin.a", &count);

    EXPECT_EQ(defaults->stringValue("builtin.a.city"), "Oslo");
    EXPECT_EQ(defaults->boolValue("builtin.a.flag"), true);
    EXPECT_EQ(defaults->doubleValue("builtin.a.count"), 3.0);
    EXPECT_FALSE(defaults->contains("builtin.a.apiKey"));
    EXPECT_TRUE(secrets->hasItem("prefix.builtin.a", "apiKey"));
    EXPECT_EQ(store.value("apiKey", "builtin.a", &key), PreferenceValue(std::string("s3cret")));
    EXPECT_EQ(store.value("city", "builtin.a", &city), PreferenceValue(std::string("Oslo")));

    // Two owners never see each other's values.
    EXPECT_EQ(store.value("city", "builtin.b", &city), std::nullopt);
    EXPECT_EQ(store.value("apiKey", "builtin.b", &key), std::nullopt);

    // A boolean written to a password option removes the secret; nothing clears a text.
    store.setValue(PreferenceValue(false), "apiKey", "builtin.a", &key);
    EXPECT_FALSE(secrets->hasItem("prefix.builtin.a", "apiKey"));
    store.setValue(std::nullopt, "city", "builtin.a", &city);
    EXPECT_FALSE(defaults->contains("builtin.a.city"));
    EXPECT_EQ(store.value("city", "builtin.a", &city), std::nullopt);
}

TEST_F(PreferencesStoreTest, StoredValuesAreConvertedToTheDefinitionsKind) {
    struct Case {
        const char* what;
        DefaultsValue stored;
        Kind kind;
        std::optional<PreferenceValue> expected;
    };
    const Case cases[] = {
        {"text as number", std::string(" 2.5 km"), Kind::number, PreferenceValue(2.5)},
        {"word as number", std::string("many"), Kind::number, PreferenceValue(0.0)},
        {"switch as number", true, Kind::number, PreferenceValue(1.0)},
        {"text yes as switch", std::string("YES"), Kind::checkbox, PreferenceValue(true)},
        {"text no as switch", std::string("no"), Kind::checkbox, PreferenceValue(false)},
        {"number as switch", 0.0, Kind::checkbox, PreferenceValue(false)},
        {"number as text", 2.5, Kind::textfield, PreferenceValue(std::string("2.5"))},
        {"whole number as text", 3.0, Kind::dropdown, PreferenceValue(std::string("3"))},
        {"list has no text form", std::vector<std::string>{"a"}, Kind::textfield, std::nullopt},
    };
    for (const Case& c : cases) {
        defaults->set("o.x", c.stored);
        const auto definition = option("x", c.kind);
        EXPECT_EQ(store.value("x", "o", &definition), c.expected) << c.what;
    }
    defaults->set("o.x", std::string("free"));
    EXPECT_EQ(store.value("x", "o", nullptr), PreferenceValue(std::string("free")));
}

TEST_F(PreferencesStoreTest, MissingRequiredAndResolvedValues) {
    const std::vector<PreferenceDefinition> definitions = {
        option("token", Kind::password, true),
        option("city", Kind::textfield, true),
        option("units", Kind::dropdown, true, PreferenceValue(std::string("metric"))),
        option("note", Kind::textfield),
        option("refresh", Kind::number, false, PreferenceValue(5.0)),
    };
    EXPECT_EQ(store.missingRequired("o", definitions), (std::vector<std::string>{"Title of token", "Title of city"}));

    store.setValue(PreferenceValue(std::string()), "city", "o", &definitions[1]);
    store.setValue(PreferenceValue(std::string("t")), "token", "o", &definitions[0]);
    EXPECT_TRUE(store.missingRequired("o", definitions).empty());

    const auto values = store.resolvedValues("o", definitions);
    EXPECT_EQ(values, (std::map<std::string, PreferenceValue>{
                          {"token", std::string("t")},
                          {"city", std::string()},
                          {"units", std::string("metric")},
                          {"refresh", 5.0},
                      }));

    // A store that keeps nothing reports every required option without a default.
    PreferencesStore empty(std::make_shared<MemoryDefaultsStore>(), std::make_shared<EmptySecretsStore>());
    EXPECT_EQ(empty.missingRequired("o", definitions), (std::vector<std::string>{"Title of token", "Title of city"}));
}

TEST_F(PreferencesStoreTest, WithoutASecretServicePasswordsAreNeverWrittenElsewhere) {
    secrets->setAvailable(false);
    const auto key = option("apiKey", Kind::password, true);
    store.setValue(PreferenceValue(std::string("s3cret")), "apiKey", "o", &key);
    EXPECT_EQ(store.value("apiKey", "o", &key), std::nullopt);
    EXPECT_TRUE(defaults->keys().empty());
    EXPECT_EQ(store.missingRequired("o", {key}), (std::vector<std::string>{"Title of apiKey"}));
}

}  // namespace preferences_store_test
}  // namespace nimbril
