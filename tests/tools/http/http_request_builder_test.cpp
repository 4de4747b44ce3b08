#include "app/tools/http/http_request_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace http_request_builder_test {

const std::string kHint = "That doesn’t look like a URL. Try https://api.example.com/path.";

TEST(HTTPRequestBuilderTest, CompletesAndChecksAddresses) {
    struct Case {
        const char* typed;
        std::string url;  // empty when it fails
        std::string failure;
    };
    const Case cases[] = {
        {" \n \t\n", "", "Enter a URL to send the request to."},
        {"", "", "Enter a URL to send the request to."},
        {"ftp://host/file", "", "Only http and https URLs can be sent; this one is ftp://."},
        {"FTP://host/file", "", "Only http and https URLs can be sent; this one is ftp://."},
        {"mailto:x", "", "Only http and https URLs can be sent; this one is mailto:."},
        {"localhost:3000/api", "http://localhost:3000/api", ""},
        {"192.168.1.20:8080", "http://192.168.1.20:8080/", ""},
        {"10.0.0.5", "http://10.0.0.5/", ""},
        {"[::1]", "http://[::1]/", ""},
        {"[::1]/path", "http://[::1]/path", ""},
        {"[::1]:8080", "https://[::1]:8080/", ""},
        {"localhost:", "http://localhost/", ""},
        {"172.16.0.1", "https://172.16.0.1/", ""},
        {"api.example.com/users", "https://api.example.com/users", ""},
        {"  api.example.com/users  ", "https://api.example.com/users", ""},
        {"app.test/x", "http://app.test/x", ""},
        {"HTTP://api.example.com/x", "http://api.example.com/x", ""},
        {"https://api.example.com/a path?q=a b", "https://api.example.com/a%20path?q=a%20b", ""},
        {"https://", "", kHint},
        {"http:///path", "", kHint},
    };
    for (const Case& c : cases) {
        const auto url = HTTPRequestBuilder::url(c.typed);
        if (c.failure.empty()) {
            ASSERT_TRUE(url.ok()) << c.typed << ": " << url.error().message;
            EXPECT_EQ(url.value(), c.url) << c.typed;
        } else {
            ASSERT_FALSE(url.ok()) << c.typed << " gave " << url.value();
            EXPECT_EQ(url.error().message, c.failure) << c.typed;
        }
    }
}

TEST(HTTPRequestBuilderTest, KnowsLocalHosts) {
    struct Case {
        const char* typed;
        bool local;
    };
    const Case cases[] = {
        {"localhost", true},     {"LOCALHOST:3000", true},
        {"api.localhost", true}, {"printer.local/x", true},
        {"site.test", true},     {"127.0.0.1:80", true},
        {"0.0.0.0", true},       {"[::1]", true},
        {"[::1]/path", true},    {"192.168.0.1", true},
        {"10.1.2.3?x", true},    {"[::1]:8080", false},
        {"172.16.0.1", false},   {"[fe80::1]", false},
        {"example.com", false},  {"localhost.example", false},
        {"/localhost", true},    {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HTTPRequestBuilder::isLocal(c.typed), c.local) << c.typed;
}

TEST(HTTPRequestBuilderTest, BuildsTheRequestFromTheDraft) {
    HTTPDraft draft{"post",
                    "api.example.com/items",
                    {{"  X-Trace ", "  one"},
                     {"", "dropped"},
                     {"   ", "dropped too"},
                     {"x-trace", "two"},
                     {"Accept", "text/plain"}},
                    R"({"a":1})",
                    {}};
    const auto request = HTTPRequestBuilder::request(draft);
    ASSERT_TRUE(request.ok()) << request.error().message;
    EXPECT_EQ(request->url, "https://api.example.com/items");
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->timeoutSeconds, 20);
    EXPECT_EQ(request->headers,
              (std::vector<std::pair<std::string, std::string>>{{"X-Trace", "  one,two"}, {"Accept", "text/plain"}}));
    EXPECT_EQ(request->postBody, R"({"a":1})");

    draft.method = "delete";
    draft.body.clear();
    const auto bodiless = HTTPRequestBuilder::request(draft);
    ASSERT_TRUE(bodiless.ok());
    EXPECT_EQ(bodiless->method, "DELETE");
    EXPECT_EQ(bodiless->postBody, std::nullopt);
}

TEST(HTTPRequestBuilderTest, RefusesBadNamesAndBodiesInOrder) {
    struct Case {
        const char* name;
        HTTPDraft draft;
        std::string failure;
    };
    const Case cases[] = {
        {"a space inside",
         {"GET", "https://h", {{"X Trace", "1"}}, "", {}},
         "“X Trace” can’t be a header name: use letters, digits and dashes."},
        {"a colon",
         {"GET", "https://h", {{" Host:", "1"}}, "", {}},
         "“Host:” can’t be a header name: use letters, digits and dashes."},
        {"non-ASCII",
         {"GET", "https://h", {{"Größe", "1"}}, "", {}},
         "“Größe” can’t be a header name: use letters, digits and dashes."},
        {"the first bad name",
         {"GET", "https://h", {{"A B", "1"}, {"C D", "2"}}, "", {}},
         "“A B” can’t be a header name: use letters, digits and dashes."},
        {"a GET with a body",
         {"get", "https://h", {}, "x", {}},
         "GET requests can’t carry a body. Switch to POST, or clear the body."},
        {"a HEAD with a body",
         {"head", "https://h", {}, "x", {}},
         "HEAD requests can’t carry a body. Switch to POST, or clear the body."},
        {"the address first", {"get", "", {{"A B", "1"}}, "x", {}}, "Enter a URL to send the request to."},
        {"names before the body",
         {"get", "https://h", {{"A B", "1"}}, "x", {}},
         "“A B” can’t be a header name: use letters, digits and dashes."},
    };
    for (const Case& c : cases) {
        const auto request = HTTPRequestBuilder::request(c.draft);
        ASSERT_FALSE(request.ok()) << c.name;
        EXPECT_EQ(request.error().message, c.failure) << c.name;
    }
}

}  // namespace http_request_builder_test
}  // namespace nimbril
