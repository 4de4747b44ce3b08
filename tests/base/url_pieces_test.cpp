#include "app/base/url_pieces.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

namespace nimbril {
namespace url_pieces_test {

// The cases of every reader of web addresses the one reader stands under: the web-address rule,
// the URL reference's host, the split of join links, the host a link's help names, and the host
// an unreachable sign-in names.
TEST(UrlPiecesTest, ReadsTheSchemeAndTheAuthorityByOneRule) {
    using Authority = std::tuple<std::string, std::string, std::string, bool>;  // host, as written, port, IPv6
    struct Case {
        const char* reference;
        std::optional<std::string> scheme;
        std::optional<Authority> authority;
    };
    const Case cases[] = {
        {"https://example.com/path?q=1#f", "https", Authority{"example.com", "example.com", "", false}},
        {"HTTP://Example.com:8080", "HTTP", Authority{"Example.com", "Example.com", "8080", false}},
        {"https://user:pw@example.com:8443/x", "https", Authority{"example.com", "example.com", "8443", false}},
        {"https://a@b@h.example/t", "https", Authority{"h.example", "h.example", "", false}},
        {"http://[::1]:9000/", "http", Authority{"::1", "[::1]", "9000", true}},
        {"http://[::1]", "http", Authority{"::1", "[::1]", "", true}},
        {"https://[fe80::1%25eth0]/", "https", Authority{"fe80::1%25eth0", "[fe80::1%25eth0]", "", true}},
        {"https://example.com:", "https", Authority{"example.com", "example.com", "", false}},
        {"https://example.com?q", "https", Authority{"example.com", "example.com", "", false}},
        {"https://example.com#top", "https", Authority{"example.com", "example.com", "", false}},
        {"https://", "https", Authority{"", "", "", false}},
        {"https:///only/a/path", "https", Authority{"", "", "", false}},
        {"https://:443", "https", Authority{"", "", "443", false}},
        {"zoommtg://zoom.us/join?confno=1", "zoommtg", Authority{"zoom.us", "zoom.us", "", false}},
        {"//example.com/x", std::nullopt, Authority{"example.com", "example.com", "", false}},
        // A bracket that is not closed, or anything but a port after it, is no authority.
        {"http://[::1/x", "http", std::nullopt},
        {"http://[::1]x:80/", "http", std::nullopt},
        {"https:example.com", "https", std::nullopt},
        {"mailto:someone@example.com", "mailto", std::nullopt},
        {"missing:", "missing", std::nullopt},
        {"relative/path:with-colon", std::nullopt, std::nullopt},
        {"://example.com", std::nullopt, std::nullopt},
        {"not a link", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        const auto scheme = urlScheme(c.reference);
        EXPECT_EQ(scheme ? std::optional<std::string>(*scheme) : std::nullopt, c.scheme);
        const auto authority = urlAuthority(c.reference);
        std::optional<Authority> read;
        if (authority)
            read = Authority{std::string(authority->host), std::string(authority->writtenHost),
                             std::string(authority->port), authority->ipv6Literal};
        EXPECT_EQ(read, c.authority);
    }
}

TEST(UrlPiecesTest, TheAuthorityEndsWhereThePathQueryOrFragmentBegins) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"https://h.example/a/b", 17}, {"https://h.example?q", 17}, {"https://h.example#f", 17},
        {"https://h.example", 17},     {"http://[::1]:80/x", 15},
    };
    for (const auto& [reference, end] : cases) {
        const auto authority = urlAuthority(reference);
        ASSERT_TRUE(authority) << reference;
        EXPECT_EQ(authority->end, end) << reference;
    }
}

}  // namespace url_pieces_test
}  // namespace nimbril
