#include "app/model/url_parts.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace url_parts_test {

using Item = UrlParts::QueryItem;

TEST(UrlPartsTest, TakesAbsoluteUrlsApart) {
    struct Case {
        const char* url;
        std::optional<UrlParts> parts;
    };
    const Case cases[] = {
        {"https://Zoom.US/J/123?pwd=a%20b&x", UrlParts{"https", "Zoom.US", "/J/123", {{"pwd", "a b"}, {"x", {}}}}},
        {"HTTPS://meet.google.com", UrlParts{"HTTPS", "meet.google.com", "", {}}},
        {"https://user:pw@host.com:8443/a%2Fb#frag?no", UrlParts{"https", "host.com", "/a/b", {}}},
        {"http://[::1]:80/x", UrlParts{"http", "::1", "/x", {}}},
        {"zoommtg://zoom.us/join?confno=1", UrlParts{"zoommtg", "zoom.us", "/join", {{"confno", "1"}}}},
        {"mailto:someone@example.com", UrlParts{"mailto", {}, "someone@example.com", {}}},
        {"file:///tmp/a", UrlParts{"file", {}, "/tmp/a", {}}},
        {"https://a.com/?", UrlParts{"https", "a.com", "/", {}}},
        {"https://a.com?q=&q=2", UrlParts{"https", "a.com", "", {{"q", ""}, {"q", "2"}}}},
        {"x-app+v1.2://h", UrlParts{"x-app+v1.2", "h", "", {}}},
        {"no scheme", std::nullopt},
        {"/relative/path", std::nullopt},
        {"1http://a.com", std::nullopt},
        {"https://a.com/ b", std::nullopt},
        {"https://a.com/\x01", std::nullopt},
        {"https://a.com/<x>", std::nullopt},
        {"https://a.com/%zz", std::nullopt},
        {"https://a.com?q=%C3", std::nullopt},
        {"https://a.com/{x}", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(splitUrl(c.url), c.parts) << c.url;
}

TEST(UrlPartsTest, QueryValueIsTheFirstItemOfThatExactName) {
    const auto parts = splitUrl("https://a.com/url?Q=upper&q=first&q=second&flag");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->queryValue("q"), "first");
    EXPECT_EQ(parts->queryValue("Q"), "upper");
    EXPECT_EQ(parts->queryValue("flag"), std::nullopt);
    EXPECT_EQ(parts->queryValue("missing"), std::nullopt);
}

}  // namespace url_parts_test
}  // namespace nimbril
