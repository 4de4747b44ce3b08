#include "app/render/components/web_link.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace web_link_test {

TEST(WebLinkTest, OnlyHttpAndHttpsAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://ci.example.com/run/5", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"Http://example.com", true},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"httpx://example.com", false},
        {"settings:power", false},
        {"https", false},
        {"://example.com", false},
        {"", false},
        {" https://example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isWebLink(c.url), c.web) << c.url;
}

TEST(WebLinkTest, HostAsWritten) {
    struct Case {
        const char* url;
        const char* host;
    };
    const Case cases[] = {
        {"https://ci.example.com/run/5?x=1#top", "ci.example.com"},
        {"https://user:secret@example.com:8443/path", "example.com"},
        {"http://[::1]:8080/", "::1"},
        {"https://xn--bcher-kva.example/", "xn--bcher-kva.example"},
        {"https://b%C3%BCcher.example/", "b%C3%BCcher.example"},
        {"https://b\xC3\xBC"
         "cher.example/",
         "b%C3%BCcher.example"},
        {"https://a<b>c.example/", "a%3Cb%3Ec.example"},
        {"https://example.com", "example.com"},
        {"https://example.com?q", "example.com"},
        {"mailto:someone@example.com", ""},
        {"file:///tmp/x", ""},
        {"not a link", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(linkHost(c.url), c.host) << c.url;
}

}  // namespace web_link_test
}  // namespace nimbril
