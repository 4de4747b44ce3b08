#include "app/platform/network/fake_http_client.h"
#include "app/platform/network/http_client.h"
#include "app/platform/network/service_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace http_rules_test {

TEST(ServiceAddressTest, HttpsAnywhereHttpOnlyToThisComputerElseTheDefault) {
    constexpr const char* kDefault = "https://api.example.com";
    struct Case {
        std::optional<std::string> setting;
        std::string used;
    };
    const Case cases[] = {
        {std::nullopt, kDefault},
        {"https://mirror.example.org", "https://mirror.example.org"},
        {"  https://mirror.example.org:8443/v2 ", "https://mirror.example.org:8443/v2"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://localhost:9", "http://localhost:9"},
        {"HTTP://LOCALHOST", "HTTP://LOCALHOST"},
        {"http://[::1]:8080/base", "http://[::1]:8080/base"},
        {"http://mirror.example.org", kDefault},
        {"http://127.0.0.2", kDefault},
        {"http://localhost.example.org", kDefault},
        {"http://evil.example@localhost", "http://evil.example@localhost"},
        {"http://localhost@evil.example", kDefault},
        {"https://", kDefault},
        {"https://host:99999", kDefault},
        {"https://host:8x", kDefault},
        {"ftp://mirror.example.org", kDefault},
        {"mirror.example.org", kDefault},
        {"", kDefault},
    };
    for (const Case& c : cases) EXPECT_EQ(serviceAddress(c.setting, kDefault), c.used) << c.setting.value_or("none");
}

TEST(HttpRequestRulesTest, RequestsThatCouldSplitOrLeaveTheWebAreRefused) {
    struct Case {
        const char* name;
        HttpRequest request;
        bool refused;
    };
    const Case cases[] = {
        {"plain", {"https://host/x?y=1", {{"Authorization", "Bearer t"}, {"X-Tab", "a\tb"}}}, false},
        {"a local file", {"file:///etc/passwd", {}}, true},
        {"no address", {"", {}}, true},
        {"a line break in a value", {"https://host/", {{"X-A", "1\r\nX-Injected: 2"}}}, true},
        {"a NUL in a value",
         {"https://host/",
          {{"X-A", std::string("1\0"
                               "2",
                               3)}}},
         true},
        {"a space in a name", {"https://host/", {{"X A", "1"}}}, true},
        {"an empty name", {"https://host/", {{"", "1"}}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(!refusalOf(c.request).empty(), c.refused) << c.name;

    HttpRequest patch{"https://host/"};
    patch.method = "PATCH";
    EXPECT_TRUE(refusalOf(patch).empty());
    patch.method = "GET\r\nX-Injected: 1";
    EXPECT_FALSE(refusalOf(patch).empty());
}

TEST(HttpRequestRulesTest, NoServerReachedCoversTheNetworkAndTheWayThere) {
    for (const HttpError error :
         {HttpError::noConnection, HttpError::hostNotFound, HttpError::cannotConnect, HttpError::connectionLost})
        EXPECT_TRUE(reachedNoServer(error)) << int(error);
    for (const HttpError error : {HttpError::none, HttpError::timeout, HttpError::cancelled, HttpError::tooLarge,
                                  HttpError::other, HttpError::certificate, HttpError::notHttp})
        EXPECT_FALSE(reachedNoServer(error)) << int(error);
}

TEST(HttpRequestRulesTest, ErrorsShowTheAddressWithoutQueryOrCredentials) {
    struct Case {
        const char* url;
        const char* shown;
    };
    const Case cases[] = {
        {"https://user:secret@host:8443/v1/path?key=SECRET#frag", "https://host:8443/v1/path"},
        {"https://host/path#frag", "https://host/path"},
        {"https://host?key=SECRET", "https://host"},
        {"not a url?key=SECRET", "not a url"},
    };
    for (const Case& c : cases) EXPECT_EQ(addressForErrors(c.url), c.shown) << c.url;
}

TEST(FakeHttpClientTest, AnswersByAddressHoldsOnRequestAndCancelsOnce) {
    FakeHttpClient client;
    client.answer("https://host/a", HttpAnswer{200, "body a"});
    std::vector<std::string> got;
    const auto note = [&got](HttpAnswer answer) {
        got.push_back(std::to_string(answer.status) + " " + answer.body + " " + std::to_string(int(answer.error)));
    };

    client.get({"https://host/a", {{"X-One", "1"}}}, note);
    client.get({"https://host/unknown", {}}, note);
    EXPECT_EQ(got, (std::vector<std::string>{"200 body a 0", "0  2"}));

    client.holdAnswers();
    got.clear();
    const auto held = client.get({"https://host/a", {}}, note);
    client.get({"https://host/a", {}}, note);
    EXPECT_TRUE(got.empty());
    client.cancel(held);
    client.cancel(held);
    EXPECT_EQ(got, std::vector<std::string>{"0  3"});
    client.release();
    EXPECT_EQ(got, (std::vector<std::string>{"0  3", "200 body a 0"}));

    ASSERT_EQ(client.requests().size(), 4u);
    std::optional<HttpAnswer> redirected;
    HttpAnswer scripted{200, "moved"};
    scripted.effectiveUrl = "https://host/b";
    scripted.truncated = true;
    scripted.seconds = 0.25;
    client.answer("https://host/moving", scripted);
    client.get({"https://host/moving"}, [&redirected](HttpAnswer answer) { redirected = std::move(answer); });
    ASSERT_TRUE(redirected);
    EXPECT_EQ(redirected->effectiveUrl, "https://host/b");
    EXPECT_TRUE(redirected->truncated);
    EXPECT_EQ(redirected->seconds, 0.25);
    std::optional<HttpAnswer> plain;
    client.get({"https://host/a"}, [&plain](HttpAnswer answer) { plain = std::move(answer); });
    EXPECT_EQ(plain->effectiveUrl, "https://host/a");
    EXPECT_EQ(client.requests().front().headers, (std::vector<std::pair<std::string, std::string>>{{"X-One", "1"}}));
}

}  // namespace http_rules_test
}  // namespace nimbril
