#include "app/runtime/oauth/oauth_token_answer.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace oauth_token_answer_test {

using Kind = OAuthTransportError::Kind;
constexpr double kNow = 1700000000;

TEST(OAuthForm, WritesNamesInOrderAndEscapesValues) {
    EXPECT_EQ(OAuthTokenAnswer::form({{"grant_type", "authorization_code"},
                                      {"code", "a b+c"},
                                      {"redirect_uri", "http://127.0.0.1:47812/oauth/callback"},
                                      {"client_id", "cid"},
                                      {"code_verifier", "v-._~"}}),
              "client_id=cid&code=a%20b%2Bc&code_verifier=v-._~&grant_type=authorization_code&redirect_uri=http%3A%2F%"
              "2F127.0.0.1%3A47812%2Foauth%2Fcallback");
    EXPECT_EQ(OAuthTokenAnswer::form({}), "");
}

struct FieldsCase {
    const char* name;
    std::string body;
    std::optional<std::string> type;
    nlohmann::json expected;
};

TEST(OAuthAnswerFields, ReadsJSONFirstThenForms) {
    const FieldsCase cases[] = {
        {"json under text/plain", R"({"a":1})", "text/plain", {{"a", 1}}},
        {"not json under text/plain", "a=1", "text/plain", nlohmann::json::object()},
        {"form without a type", "a=1&b=x+y", std::nullopt, {{"a", "1"}, {"b", "x y"}}},
        {"form with its type",
         "scope=read+write&x=%41",
         "application/x-www-form-urlencoded",
         {{"scope", "read write"}, {"x", "A"}}},
        {"pieces without values", "a=&b&=c&&", std::nullopt, {{"a", ""}, {"b", ""}, {"c", ""}}},
        {"later duplicate wins", "a=1&a=2", std::nullopt, {{"a", "2"}}},
        {"broken escape kept", "a=%zz+1", std::nullopt, {{"a", "%zz+1"}}},
        {"json array is no object", "[1]", "application/json", nlohmann::json::object()},
        {"bad utf-8", "a=\xff", std::nullopt, nlohmann::json::object()},
    };
    for (const FieldsCase& c : cases) EXPECT_EQ(OAuthTokenAnswer::fields(c.body, c.type), c.expected) << c.name;
}

struct ParseCase {
    const char* name;
    int status;
    std::string body;
    std::optional<std::string> type;
    std::optional<OAuthTokens> tokens;
    std::optional<OAuthTransportError> error;
};

TEST(OAuthAnswerParse, DecidesByStatusAndMembers) {
    const std::optional<std::string> json = "application/json";
    const ParseCase cases[] = {
        {"an hour", 200, R"({"access_token":"at","expires_in":3600})", json,
         OAuthTokens{"at", std::nullopt, kNow + 3600, std::nullopt}, std::nullopt},
        {"everything", 200, R"({"access_token":"at","refresh_token":"rt","expires_in":"3600","scope":"a,b c"})", json,
         OAuthTokens{"at", "rt", kNow + 3600, std::vector<std::string>{"a", "b", "c"}}, std::nullopt},
        {"form scopes", 200, "access_token=at&scope=read+write", "application/x-www-form-urlencoded",
         OAuthTokens{"at", std::nullopt, std::nullopt, std::vector<std::string>{"read", "write"}}, std::nullopt},
        {"array scopes", 200, R"({"access_token":"at","scope":["a",1,"b"]})", json,
         OAuthTokens{"at", std::nullopt, std::nullopt, std::vector<std::string>{"a", "b"}}, std::nullopt},
        {"soon", 200, R"({"access_token":"at","expires_in":"soon","refresh_token":""})", json,
         OAuthTokens{"at", std::nullopt, std::nullopt, std::nullopt}, std::nullopt},
        {"fraction and negative", 200, R"({"access_token":"at","expires_in":-1.5})", json,
         OAuthTokens{"at", std::nullopt, kNow - 1.5, std::nullopt}, std::nullopt},
        {"201 ignores error", 201, R"({"access_token":"at","error":"x"})", json,
         OAuthTokens{"at", std::nullopt, std::nullopt, std::nullopt}, std::nullopt},
        {"200 with error", 200, R"({"access_token":"at","error":"invalid_grant"})", json, std::nullopt,
         OAuthTransportError{Kind::refused, "Invalid grant."}},
        {"400 invalid grant", 400, R"({"error":"invalid_grant"})", json, std::nullopt,
         OAuthTransportError{Kind::refused, "Invalid grant."}},
        {"description with stop", 400, R"({"error":"x","error_description":"token_revoked by you."})", json,
         std::nullopt, OAuthTransportError{Kind::refused, "Token revoked by you."}},
        {"401 empty", 401, "", std::nullopt, std::nullopt, OAuthTransportError{Kind::refused, "HTTP 401."}},
        {"blank description", 499, R"({"error_description":" _ "})", json, std::nullopt,
         OAuthTransportError{Kind::refused, "The service refused."}},
        {"500", 500, "", std::nullopt, std::nullopt,
         OAuthTransportError{Kind::unreachable, "The service answered HTTP 500"}},
        {"302", 302, "", std::nullopt, std::nullopt,
         OAuthTransportError{Kind::unreachable, "The service answered HTTP 302"}},
        {"no HTTP", 0, "", std::nullopt, std::nullopt,
         OAuthTransportError{Kind::unreachable, "The service answered HTTP 0"}},
        {"plain text", 200, "hello", "text/plain", std::nullopt,
         OAuthTransportError{Kind::unreachable, "The service sent no access token"}},
        {"empty access token", 200, R"({"access_token":""})", json, std::nullopt,
         OAuthTransportError{Kind::unreachable, "The service sent no access token"}},
        {"numeric access token", 200, R"({"access_token":5})", json, std::nullopt,
         OAuthTransportError{Kind::unreachable, "The service sent no access token"}},
    };
    for (const ParseCase& c : cases) {
        auto parsed = OAuthTokenAnswer::parse(c.body, c.status, c.type, kNow);
        if (c.tokens) {
            ASSERT_TRUE(parsed.ok()) << c.name << ": " << parsed.error().message;
            EXPECT_EQ(*parsed, *c.tokens) << c.name;
        } else {
            ASSERT_FALSE(parsed.ok()) << c.name;
            EXPECT_EQ(parsed.error(), *c.error) << c.name;
        }
    }
}

TEST(OAuthAnswerParse, UnreachableNamesTheTokenHost) {
    EXPECT_EQ(OAuthTokenAnswer::unreachableSentence("https://auth.example.com:8443/token?x=1"),
              "Couldn’t reach auth.example.com");
    EXPECT_EQ(OAuthTokenAnswer::unreachableSentence("https://user@h.example/t"), "Couldn’t reach h.example");
    EXPECT_EQ(OAuthTokenAnswer::unreachableSentence("missing:"), "Couldn’t reach the service");
}

}  // namespace oauth_token_answer_test
}  // namespace nimbril
