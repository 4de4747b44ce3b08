#include "app/platform/network/fake_http_client.h"
#include "app/runtime/oauth/http_oauth_transport.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace http_oauth_transport_test {

OAuthProvider provider() {
    OAuthProvider p;
    p.clientId = "cid";
    p.tokenUrl = "https://auth.example.com/token";
    p.revokeUrl = "https://auth.example.com/revoke";
    return p;
}

TEST(HttpOAuthTransport, ExchangesWithTheExactForm) {
    FakeHttpClient client;
    client.answer("https://auth.example.com/token",
                  HttpAnswer{200,
                             "access_token=at&scope=a+b",
                             HttpError::none,
                             {},
                             {{"content-type", "application/x-www-form-urlencoded"}}});
    HttpOAuthTransport transport(client);
    std::optional<Result<OAuthTokens, OAuthTransportError>> outcome;
    transport.exchange("c0de", "verif", provider(), 100, [&](auto result) { outcome = result; });
    ASSERT_EQ(client.requests().size(), 1u);
    const HttpRequest& request = client.requests()[0];
    EXPECT_EQ(request.postBody,
              "client_id=cid&code=c0de&code_verifier=verif&grant_type=authorization_code&redirect_uri=http%3A%2F%2F127."
              "0.0.1%3A47812%2Foauth%2Fcallback");
    EXPECT_EQ(request.timeoutSeconds, 20);
    EXPECT_EQ(request.headers,
              (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "application/x-www-form-urlencoded"},
                                                                {"Accept", "application/json"}}));
    ASSERT_TRUE(outcome && outcome->ok());
    EXPECT_EQ((*outcome)->scopes, (std::vector<std::string>{"a", "b"}));
}

TEST(HttpOAuthTransport, RefreshesAndReportsAnUnreachableHost) {
    FakeHttpClient client;  // no recorded answer: no connection
    HttpOAuthTransport transport(client);
    std::optional<Result<OAuthTokens, OAuthTransportError>> outcome;
    transport.refresh("r t", provider(), 100, [&](auto result) { outcome = result; });
    EXPECT_EQ(client.requests()[0].postBody, "client_id=cid&grant_type=refresh_token&refresh_token=r%20t");
    ASSERT_TRUE(outcome && !outcome->ok());
    EXPECT_EQ(outcome->error(),
              (OAuthTransportError{OAuthTransportError::Kind::unreachable, "Couldn’t reach auth.example.com"}));
}

TEST(HttpOAuthTransport, RevokesWithBearerAndIgnoresTheOutcome) {
    FakeHttpClient client;
    HttpOAuthTransport transport(client);
    int done = 0;
    transport.revoke("tok", provider(), [&] { ++done; });
    ASSERT_EQ(client.requests().size(), 1u);
    EXPECT_EQ(client.requests()[0].url, "https://auth.example.com/revoke");
    EXPECT_EQ(client.requests()[0].postBody, "client_id=cid&token=tok");
    EXPECT_EQ(client.requests()[0].timeoutSeconds, 10);
    EXPECT_EQ(client.requests()[0].headers[1], (std::pair<std::string, std::string>{"Authorization", "Bearer tok"}));
    OAuthProvider noRevoke = provider();
    noRevoke.revokeUrl.reset();
    transport.revoke("tok", noRevoke, [&] { ++done; });
    EXPECT_EQ(client.requests().size(), 1u);
    EXPECT_EQ(done, 2);
}

}  // namespace http_oauth_transport_test
}  // namespace nimbril
