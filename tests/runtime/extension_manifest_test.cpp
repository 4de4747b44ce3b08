// The manifest in package.json: strict decoding, the package's own keys, the JSON form the
// runtime receives, and the id rules.
#include "app/runtime/extension_manifest_json.h"
#include "app/runtime/extension_registry.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/support/result_assertions.h"

namespace nimbril::testing {
namespace extension_manifest_test {

using Kind = DecodingError::Kind;

constexpr std::string_view kCategory = "app.nimbril.mac.extensions";

Result<ExtensionManifest, DecodingError> decode(std::string_view section) {
    return decodeManifestJson(nlohmann::json::parse(section));
}

TEST(ExtensionManifest, ReadsTheSectionAndThePackagesOwnKeys) {
    struct Case {
        const char* packageJson;
        bool usable;
        std::optional<std::string> version;
    };
    const Case cases[] = {
        {R"({"nimbril":{"id":"dev.a.b","title":"B"}})", true, std::nullopt},
        {R"({"version":"2.1.0","nimbril":{"id":"dev.a.b","title":"B","version":"1.0"}})", true, "2.1.0"},
        {R"({"version":2,"nimbril":{"id":"dev.a.b","title":"B","version":"1.0"}})", true, std::nullopt},
        {R"({"version":"2.1.0","nimbril":{"id":"dev.a.b","title":"B","version":1}})", false, std::nullopt},
        {R"({"nimbril":"dev.a.b"})", false, std::nullopt},
        {R"({"nimbril":7})", false, std::nullopt},
        {R"({"nimbril":[{"id":"dev.a.b","title":"B"}]})", false, std::nullopt},
        {R"({"nimbril":null})", false, std::nullopt},
        {R"({"name":"b","version":"1.0.0"})", false, std::nullopt},
        {R"([{"nimbril":{"id":"dev.a.b","title":"B"}}])", false, std::nullopt},
        {R"({"nimbril":{"id":"dev.a.b","title":"B"})", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packageJson);
        const auto manifest = ExtensionRegistry::parseManifest(c.packageJson);
        ASSERT_EQ(manifest.has_value(), c.usable);
        if (manifest) {
            EXPECT_EQ(manifest->version, c.version);
        }
    }
}

TEST(ExtensionManifest, ReadsMainAsWritten) {
    struct Case {
        const char* packageJson;
        std::optional<std::string> main;
    };
    const Case cases[] = {
        {R"({"main":"build/extension.js"})", "build/extension.js"},
        {R"({"main":""})", ""},
        {R"({"main":["index.js"]})", std::nullopt},
        {R"({"main":null})", std::nullopt},
        {R"({"name":"x"})", std::nullopt},
        {R"("main")", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packageJson);
        EXPECT_EQ(ExtensionRegistry::mainEntry(c.packageJson), c.main);
    }
}

TEST(ExtensionManifest, AWrongTypeAnywhereMakesTheManifestUnusable) {
    struct Case {
        const char* section;
        Kind kind;
        const char* path;
    };
    const Case cases[] = {
        {R"({"title":"B"})", Kind::MissingKey, "id"},
        {R"({"id":"dev.a.b","title":null})", Kind::NullValue, "title"},
        {R"({"id":"dev.a.b","title":3})", Kind::WrongType, "title"},
        {R"({"id":"dev.a.b","title":"B","icon":true})", Kind::WrongType, "icon"},
        {R"({"id":"dev.a.b","title":"B","categories":["news",1]})", Kind::WrongType, "categories[1]"},
        {R"({"id":"dev.a.b","title":"B","interval":60})", Kind::WrongType, "interval"},
        {R"({"id":"dev.a.b","title":"B","triggers":{"webhook":1}})", Kind::WrongType, "triggers.webhook"},
        {R"({"id":"dev.a.b","title":"B","triggers":{"watch":"~/Downloads"}})", Kind::WrongType, "triggers.watch"},
        {R"({"id":"dev.a.b","title":"B","permissions":{"network":"api.example.com"}})", Kind::WrongType,
         "permissions.network"},
        {R"({"id":"dev.a.b","title":"B","permissions":[]})", Kind::WrongType, "permissions"},
        {R"({"id":"dev.a.b","title":"B","preferences":[{"name":"n","title":"N","type":"slider"}]})", Kind::InvalidData,
         "preferences[0].type"},
        {R"({"id":"dev.a.b","title":"B","preferences":[{"name":"n","type":"number"}]})", Kind::MissingKey,
         "preferences[0].title"},
        {R"({"id":"dev.a.b","title":"B","preferences":[{"name":"n","title":"N","type":"checkbox","required":"yes"}]})",
         Kind::WrongType, "preferences[0].required"},
        {R"({"id":"dev.a.b","title":"B","preferences":[{"name":"n","title":"N","type":"textfield","default":["a"]}]})",
         Kind::WrongType, "preferences[0].default"},
        {R"({"id":"dev.a.b","title":"B","preferences":[{"name":"n","title":"N","type":"textfield",
             "link":{"title":"Docs","url":"not a link"}}]})",
         Kind::InvalidData, "preferences[0].link.url"},
        {R"({"id":"dev.a.b","title":"B","preferences":[{"name":"n","title":"N","type":"dropdown",
             "data":[{"title":"One","value":1}]}]})",
         Kind::WrongType, "preferences[0].data[0].value"},
        {R"({"id":"dev.a.b","title":"B","preferences":[{"name":"n","title":"N","type":"textfield","vesks":"main"}]})",
         Kind::WrongType, "preferences[0].vesks"},
        {R"({"id":"dev.a.b","title":"B","oauth":{"tracker":"https://auth.example.com"}})", Kind::WrongType,
         "oauth.tracker"},
        {R"({"id":"dev.a.b","title":"B","oauth":{"tracker":null}})", Kind::NullValue, "oauth.tracker"},
        {R"({"id":"dev.a.b","title":"B","oauth":{"tracker":{"clientId":42}}})", Kind::WrongType,
         "oauth.tracker.clientId"},
        {R"({"id":"dev.a.b","title":"B","oauth":{"tracker":{"authorizeUrl":42}}})", Kind::WrongType,
         "oauth.tracker.authorizeUrl"},
        {R"({"id":"dev.a.b","title":"B","oauth":{"tracker":{"scopes":"read write"}}})", Kind::WrongType,
         "oauth.tracker.scopes"},
        {R"({"id":"dev.a.b","title":"B","oauth":{"tracker":{"params":{"prompt":1}}}})", Kind::WrongType,
         "oauth.tracker.params.prompt"},
        {R"({"id":"dev.a.b","title":"B","access":{"ways":[]}})", Kind::InvalidData, "access"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        const auto manifest = decode(c.section);
        ASSERT_FALSE(manifest.ok());
        EXPECT_EQ(manifest.error().kind, c.kind) << manifest.error().readable();
        EXPECT_EQ(renderPath(manifest.error().path), c.path) << manifest.error().readable();
    }
}

TEST(ExtensionManifest, UnknownKeysAndLenientSignInKeysAreFine) {
    const auto manifest = decode(R"({
        "id": "dev.a.b", "title": "B", "homepage": "https://example.com",
        "triggers": {"webhook": true, "cron": "* * * * *"},
        "preferences": [{"name": "city", "title": "City", "type": "textfield", "width": "half",
                         "link": {"title": "Find yours", "url": "https://example.com/cities", "icon": "map"}}],
        "oauth": {"tracker": {"authorizeUrl": "not an address", "tokenUrl": null, "revokeUrl": "also not one",
                              "secret": "ignored"}}
    })");
    ASSERT_TRUE(succeeded(manifest));
    EXPECT_EQ(manifest->triggers->webhook, true);
    EXPECT_EQ(manifest->preferences->at(0).link->url, "https://example.com/cities");
    const OAuthProvider& tracker = manifest->oauth->at("tracker");
    EXPECT_EQ(tracker.authorizeUrl, "missing:");
    EXPECT_EQ(tracker.tokenUrl, "missing:");
    EXPECT_EQ(tracker.revokeUrl, std::nullopt);
    EXPECT_EQ(tracker.clientId, "");
}

TEST(ExtensionManifest, OptionDefaultsKeepTheirJsonKind) {
    struct Case {
        const char* value;
        std::optional<PreferenceValue> expected;
    };
    const Case cases[] = {
        {"true", PreferenceValue(true)}, {"1", PreferenceValue(1.0)},
        {"2.5", PreferenceValue(2.5)},   {R"("1")", PreferenceValue(std::string("1"))},
        {"null", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string section = std::string(R"({"id":"dev.a.b","title":"B","preferences":[)") +
                                    R"({"name":"n","title":"N","type":"textfield","default":)" + c.value + "}]}";
        const auto manifest = decode(section);
        ASSERT_TRUE(succeeded(manifest));
        EXPECT_EQ(manifest->preferences->at(0).defaultValue, c.expected);
    }
}

ExtensionManifest fullManifest() {
    ExtensionManifest manifest;
    manifest.id = "dev.example.weather";
    manifest.title = "Weather";
    manifest.description = "Today’s weather";
    manifest.icon = "cloud.sun";
    manifest.color = "Teal ";
    manifest.author = "Example";
    manifest.categories = std::vector<std::string>{"weather"};
    manifest.interval = "15m";
    manifest.triggers = ExtensionManifest::Triggers{true, std::vector<std::string>{"~/Downloads"}};
    PreferenceDefinition city;
    city.name = "city";
    city.title = "City";
    city.type = PreferenceDefinition::Kind::dropdown;
    city.required = true;
    city.link = PreferenceDefinition::Link{"Docs", "https://example.com/docs"};
    city.defaultValue = std::string("bern");
    city.data = std::vector<PreferenceDefinition::Choice>{{"Bern", "bern"}};
    city.vesks = std::vector<std::string>{"today"};
    PreferenceDefinition days;
    days.name = "days";
    days.title = "Days";
    days.type = PreferenceDefinition::Kind::number;
    days.defaultValue = 3.0;
    PreferenceDefinition scale;
    scale.name = "scale";
    scale.title = "Scale";
    scale.type = PreferenceDefinition::Kind::number;
    scale.defaultValue = 1.5;
    manifest.preferences = std::vector<PreferenceDefinition>{city, days, scale};
    manifest.permissions = ExtensionManifest::Permissions{std::vector<std::string>{"api.example.com"}, std::nullopt,
                                                          std::vector<std::string>{}};
    OAuthProvider provider;
    provider.authorizeUrl = "https://auth.example.com/authorize";
    provider.tokenUrl = "https://api.example.com/token";
    provider.clientId = "abc";
    provider.scopes = std::vector<std::string>{"read"};
    manifest.oauth = std::map<std::string, OAuthProvider>{{"tracker", provider}};
    manifest.access = ServiceAccess{
        "Your forecasts", std::nullopt, {{"Key", "you", "nobody", std::nullopt, std::nullopt}}, std::nullopt};
    manifest.version = "1.2.0";
    return manifest;
}

TEST(ExtensionManifest, EncodesInFieldOrderWithBareValues) {
    EXPECT_EQ(toJson(fullManifest()).dump(),
              R"({"id":"dev.example.weather","title":"Weather","description":"Today’s weather","icon":"cloud.sun",)"
              R"("color":"Teal ","author":"Example","categories":["weather"],"interval":"15m",)"
              R"("triggers":{"webhook":true,"watch":["~/Downloads"]},)"
              R"("preferences":[{"name":"city","title":"City","type":"dropdown","required":true,)"
              R"("link":{"title":"Docs","url":"https://example.com/docs"},"default":"bern",)"
              R"("data":[{"title":"Bern","value":"bern"}],"vesks":["today"]},)"
              R"({"name":"days","title":"Days","type":"number","default":3},)"
              R"({"name":"scale","title":"Scale","type":"number","default":1.5}],)"
              R"("permissions":{"network":["api.example.com"],"exec":[]},)"
              R"("oauth":{"tracker":{"authorizeUrl":"https://auth.example.com/authorize",)"
              R"("tokenUrl":"https://api.example.com/token","clientId":"abc","scopes":["read"]}},)"
              R"("access":{"reads":"Your forecasts","ways":[{"admins":"nobody","owner":"you","title":"Key"}]},)"
              R"("version":"1.2.0"})");

    ExtensionManifest minimal;
    minimal.id = "dev.a.b";
    minimal.title = "B";
    EXPECT_EQ(toJson(minimal).dump(), R"({"id":"dev.a.b","title":"B"})");
}

TEST(ExtensionManifest, WhatIsEncodedDecodesToTheSameManifest) {
    const ExtensionManifest manifest = fullManifest();
    const auto decoded = decodeManifestJson(nlohmann::json::parse(toJson(manifest).dump()));
    ASSERT_TRUE(succeeded(decoded));
    EXPECT_EQ(*decoded, manifest);
}

TEST(ExtensionManifest, IdsAreReverseDnsOutsideTheBuiltinSpace) {
    struct Case {
        const char* id;
        bool valid;
    };
    const Case cases[] = {
        {"Dev.Example.Weather", true},
        {"dev.example-2.weather", true},
        {"a.b", true},
        {"weather", false},
        {"dev..weather", false},
        {"dev.weather.", false},
        {".dev.weather", false},
        {"dev_x.weather", false},
        {"BUILTIN.clock", false},
        {"builtin.clock", false},
        {"a.b\n", false},
        {"a.b c", false},
        {"dév.example.weather", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LogCapture log;
        const std::string packageJson = nlohmann::json{{"nimbril", {{"id", c.id}, {"title", "T"}}}}.dump();
        const auto manifest = ExtensionRegistry::parseManifest(packageJson);
        EXPECT_EQ(manifest.has_value(), c.valid);
        const std::vector<std::string> expectedLog =
            c.valid ? std::vector<std::string>{}
                    : std::vector<std::string>{"Skipping " + std::string(c.id) +
                                               ": an extension id must be reverse-DNS, outside builtin."};
        EXPECT_EQ(log.inCategory(kCategory), expectedLog);
    }
}

}  // namespace extension_manifest_test
}  // namespace nimbril::testing
