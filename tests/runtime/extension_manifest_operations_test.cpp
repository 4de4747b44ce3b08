// The manifest's run interval and its choice of a web sign-in.
#include "app/runtime/extension_manifest_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/result_assertions.h"

namespace nimbril::testing {
namespace extension_manifest_operations_test {

TEST(ExtensionManifestInterval, ANumberAndAUnitNeverBelowTenSeconds) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        std::optional<std::string> interval;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"90s", 90},
        {"1.5m", 90},
        {"5s", 10},
        {"0.1s", 10},
        {"1e3s", 1000},
        {"2h", 7200},
        {"1d", 86400},
        {"+30s", 30},
        {"-5m", 10},
        {"nans", 10},
        {"0s", 10},
        {"infm", kInfinity},
        {"1e400s", kInfinity},
        {"1e-400s", 10},
        {".5m", 30},
        {"10", std::nullopt},
        {"5M", std::nullopt},
        {"", std::nullopt},
        {"s", std::nullopt},
        {" 5s", std::nullopt},
        {"5 s", std::nullopt},
        {"5ss", std::nullopt},
        {"0x10s", std::nullopt},
        {"+-5s", std::nullopt},
        {"5sé", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval.value_or("(none)"));
        ExtensionManifest manifest;
        manifest.interval = c.interval;
        EXPECT_EQ(manifest.intervalSeconds(), c.seconds);
    }
}

ExtensionManifest manifestWith(std::string_view oauthAndPermissions) {
    const std::string section = std::string(R"({"id":"dev.a.b","title":"B")") + std::string(oauthAndPermissions) + "}";
    auto manifest = decodeManifestJson(nlohmann::json::parse(section));
    EXPECT_TRUE(succeeded(manifest)) << section;
    return manifest.ok() ? manifest.value() : ExtensionManifest{};
}

constexpr const char* kTracker =
    R"({"clientId":"abc","authorizeUrl":"https://auth.example.com/a","tokenUrl":"https://api.example.com/t"})";

TEST(ExtensionManifestSignIn, PicksTheNamedOrTheOnlySignIn) {
    const std::string one =
        std::string(R"(,"oauth":{"tracker":)") + kTracker + R"(},"permissions":{"network":["api.example.com"]})";
    const std::string two = std::string(R"(,"oauth":{"tracker":)") + kTracker + R"(,"mail":)" + kTracker +
                            R"(},"permissions":{"network":["api.example.com"]})";
    const std::string name33(33, 'a');
    const std::string oneLong = std::string(R"(,"oauth":{")") + name33 + R"(":)" + kTracker +
                                R"(},"permissions":{"network":["api.example.com"]})";
    struct Case {
        std::string manifest;
        std::optional<std::string> name;
        std::string picked;   // empty: no sign-in
        std::string problem;  // empty: none
    };
    const Case cases[] = {
        {one, std::nullopt, "tracker", ""},
        {one, "tracker", "tracker", ""},
        {two, "mail", "mail", ""},
        {two, std::nullopt, "", "the manifest declares several oauth sign-ins: name one"},
        {"", std::nullopt, "", "the manifest declares no oauth sign-in"},
        {"", "tracker", "", "the manifest has no oauth sign-in called tracker"},
        {one, "Tracker", "", "the manifest has no oauth sign-in called Tracker"},
        {one, "", "", "the manifest has no oauth sign-in called "},
        {oneLong, name33, "", "the manifest has no oauth sign-in called " + name33},
        {oneLong, std::nullopt, "", "the manifest has no oauth sign-in called " + name33},
        {R"(,"oauth":{"my tracker":{}})", "my tracker", "", "the manifest has no oauth sign-in called my tracker"},
        {R"(,"oauth":{"tracker":{}})", std::nullopt, "", "oauth.tracker has no clientId"},
        {std::string(R"(,"oauth":{"tracker":)") + kTracker + "}", std::nullopt, "",
         "oauth.tracker tokenUrl's host must be in permissions.network"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manifest + " / " + c.name.value_or("(no name)"));
        const auto choice = manifestWith(c.manifest).oauthProvider(c.name);
        if (c.problem.empty()) {
            ASSERT_TRUE(succeeded(choice));
            EXPECT_EQ(choice->name, c.picked);
            EXPECT_EQ(choice->config.clientId, "abc");
        } else {
            ASSERT_FALSE(choice.ok());
            EXPECT_EQ(choice.error().description(), c.problem);
        }
    }
}

TEST(OAuthProviderProblem, FirstProblemOfTheDeclaration) {
    struct Case {
        const char* declaration;
        std::vector<std::string> hosts;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {"{}", {}, "has no clientId"},
        {R"({"clientId":" \t "})", {}, "has no clientId"},
        {R"({"clientId":"abc"})", {}, "authorizeUrl must be an https address"},
        {R"({"clientId":"abc","authorizeUrl":"HTTPS://auth.example.com/a","tokenUrl":"https://api.example.com/t"})",
         {"api.example.com"},
         std::nullopt},
        {R"({"clientId":"abc","authorizeUrl":"http://auth.example.com/a","tokenUrl":"https://api.example.com/t"})",
         {"api.example.com"},
         "authorizeUrl must be an https address"},
        {R"({"clientId":"abc","authorizeUrl":"https:///a","tokenUrl":"https://api.example.com/t"})",
         {"api.example.com"},
         "authorizeUrl must be an https address"},
        {R"({"clientId":"abc","authorizeUrl":"https://auth.example.com/a","tokenUrl":"http://api.example.com/t"})",
         {"api.example.com"},
         "tokenUrl must be an https address"},
        {R"({"clientId":"abc","authorizeUrl":"https://auth.example.com/a","tokenUrl":"https://api.example.com/t"})",
         {},
         "tokenUrl's host must be in permissions.network"},
        {R"({"clientId":"abc","authorizeUrl":"https://auth.example.com/a","tokenUrl":"https://API.Example.com/t"})",
         {"api.EXAMPLE.com"},
         std::nullopt},
        {R"({"clientId":"abc","authorizeUrl":"https://a.b/a","tokenUrl":"https://deep.api.example.com/t"})",
         {"other.org", "*.example.com"},
         std::nullopt},
        {R"({"clientId":"abc","authorizeUrl":"https://a.b/a","tokenUrl":"https://example.com/t"})",
         {"*.example.com"},
         "tokenUrl's host must be in permissions.network"},
        {R"({"clientId":"abc","authorizeUrl":"https://a.b/a","tokenUrl":"https://badexample.com/t"})",
         {"*.example.com"},
         "tokenUrl's host must be in permissions.network"},
        {R"({"clientId":"abc","authorizeUrl":"https://a.b/a","tokenUrl":"https://api.example.com/t",
             "revokeUrl":"http://api.example.com/r"})",
         {"api.example.com"},
         "revokeUrl must be an https address"},
        {R"({"clientId":"abc","authorizeUrl":"https://a.b/a","tokenUrl":"https://api.example.com/t",
             "revokeUrl":"https://revoke.example.com/r"})",
         {"api.example.com"},
         "revokeUrl's host must be in permissions.network"},
        {R"({"clientId":"abc","authorizeUrl":"https://a.b/a","tokenUrl":"https://api.example.com/t",
             "revokeUrl":"not an address"})",
         {"api.example.com"},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declaration);
        const std::string section = std::string(R"({"id":"dev.a.b","title":"B","oauth":{"x":)") + c.declaration + "}}";
        const auto manifest = decodeManifestJson(nlohmann::json::parse(section));
        ASSERT_TRUE(succeeded(manifest));
        EXPECT_EQ(manifest->oauth->at("x").problem(c.hosts), c.problem);
    }
}

TEST(OAuthProviderJson, EndpointsAndClientIdAlwaysTheRestWhenPresent) {
    const std::string section = R"({"id":"dev.a.b","title":"B","oauth":{"x":{"title":"Tracker","clientId":"abc",
        "tokenUrl":"https://api.example.com/t","scopeSeparator":",","params":{"prompt":"consent","access_type":"offline"}}}})";
    const auto manifest = decodeManifestJson(nlohmann::json::parse(section));
    ASSERT_TRUE(succeeded(manifest));
    EXPECT_EQ(toJson(manifest->oauth->at("x")).dump(),
              R"({"title":"Tracker","authorizeUrl":"missing:","tokenUrl":"https://api.example.com/t",)"
              R"("clientId":"abc","scopeSeparator":",","params":{"access_type":"offline","prompt":"consent"}})");
    EXPECT_EQ(toJson(OAuthProvider{}).dump(), R"({"authorizeUrl":"missing:","tokenUrl":"missing:","clientId":""})");
}

}  // namespace extension_manifest_operations_test
}  // namespace nimbril::testing
