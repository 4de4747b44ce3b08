#include "app/base/base64.h"
#include "app/base/sha256.h"
#include "app/runtime/oauth/oauth_provider.h"
#include "app/runtime/oauth/pkce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

namespace nimbril {
namespace oauth_pkce_test {

TEST(PKCE, ChallengeOfTheRFCSampleVerifier) {
    EXPECT_EQ(PKCE::challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(PKCE, RawDigestAndUnpaddedUrlAlphabet) {
    EXPECT_EQ(sha256Digest("abc").size(), 32u);
    EXPECT_EQ(base64Encode(sha256Digest("abc")), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {{"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"\xfb\xff", "-_8"}, {"\xfb\xef\xbe", "----"}};
    for (const auto& c : cases) EXPECT_EQ(base64UrlEncodeUnpadded(c.bytes), c.text) << c.text;
}

TEST(PKCE, RandomTokensHaveTheirLengthsAndDiffer) {
    const struct {
        std::size_t bytes;
        std::size_t characters;
    } cases[] = {{32, 43}, {16, 22}, {6, 8}, {0, 0}};
    for (const auto& c : cases) {
        auto first = PKCE::randomToken(c.bytes, secureRandomBytes);
        auto second = PKCE::randomToken(c.bytes, secureRandomBytes);
        ASSERT_TRUE(first.ok());
        ASSERT_TRUE(second.ok());
        EXPECT_EQ(first->size(), c.characters);
        EXPECT_TRUE(std::all_of(first->begin(), first->end(), [](char ch) {
            return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_';
        })) << *first;
        if (c.bytes >= 6) {
            EXPECT_NE(*first, *second);
        }
    }
}

TEST(PKCE, AFailingSourceIsReported) {
    auto failing = [](std::size_t) -> Result<std::string, RandomError> { return RandomError{ENOSYS}; };
    auto token = PKCE::randomToken(32, failing);
    ASSERT_FALSE(token.ok());
    EXPECT_EQ(token.error().errorNumber, ENOSYS);
}

struct URLCase {
    const char* name;
    std::string authorizeUrl;
    std::optional<std::vector<std::string>> scopes;
    std::optional<std::string> separator;
    std::optional<std::map<std::string, std::string>> params;
    std::string expected;
};

TEST(OAuthAuthorizationURL, BuildsTheQueryInItsOrder) {
    const std::string fixed =
        "client_id=cid&redirect_uri=http%3A%2F%2F127.0.0.1%3A47812%2Foauth%2Fcallback&response_type=code&state=ST&"
        "code_challenge=CH&code_challenge_method=S256";
    const URLCase cases[] = {
        {"plain", "https://a.example/auth", std::nullopt, std::nullopt, std::nullopt,
         "https://a.example/auth?" + fixed},
        {"reserved items replaced, scope kept", "https://a.example/auth?client_id=x&scope=old&state=y&keep=1",
         std::vector<std::string>{"read"}, std::nullopt, std::nullopt,
         "https://a.example/auth?scope=old&keep=1&" + fixed + "&scope=read"},
        {"space separator", "https://a.example/auth", std::vector<std::string>{"a", "b"}, std::nullopt, std::nullopt,
         "https://a.example/auth?" + fixed + "&scope=a%20b"},
        {"comma separator", "https://a.example/auth", std::vector<std::string>{"a", "b"}, ",", std::nullopt,
         "https://a.example/auth?" + fixed + "&scope=a%2Cb"},
        {"empty separator", "https://a.example/auth", std::vector<std::string>{"a", "b"}, "", std::nullopt,
         "https://a.example/auth?" + fixed + "&scope=ab"},
        {"empty scopes", "https://a.example/auth", std::vector<std::string>{}, std::nullopt, std::nullopt,
         "https://a.example/auth?" + fixed},
        {"params sorted, reserved and scope dropped", "https://a.example/auth", std::vector<std::string>{"s"},
         std::nullopt,
         std::map<std::string, std::string>{{"prompt", "consent"},
                                            {"access_type", "offline"},
                                            {"scope", "x"},
                                            {"state", "evil"},
                                            {"redirect_uri", "http://evil"}},
         "https://a.example/auth?" + fixed + "&scope=s&access_type=offline&prompt=consent"},
    };
    for (const URLCase& c : cases) {
        OAuthProvider provider;
        provider.authorizeUrl = c.authorizeUrl;
        provider.clientId = "cid";
        provider.scopes = c.scopes;
        provider.scopeSeparator = c.separator;
        provider.params = c.params;
        EXPECT_EQ(provider.authorizationURL("ST", "CH"), c.expected) << c.name;
    }
}

TEST(OAuthAuthorizationURL, RedirectAddressNamesTheCallbackPort) {
    EXPECT_STREQ(OAuthProvider::kRedirectURI, "http://127.0.0.1:47812/oauth/callback");
    for (const char* name :
         {"client_id", "redirect_uri", "response_type", "state", "code_challenge", "code_challenge_method"})
        EXPECT_TRUE(OAuthProvider::isReservedName(name)) << name;
    for (const char* name : {"scope", "prompt", "Client_id"}) EXPECT_FALSE(OAuthProvider::isReservedName(name));
}

}  // namespace oauth_pkce_test
}  // namespace nimbril
