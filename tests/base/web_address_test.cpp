#include "app/base/web_address.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace web_address_test {

TEST(WebAddressTest, FindsSchemeHostAndPortOrRefuses) {
    struct Case {
        const char* address;
        std::optional<std::tuple<std::string, std::string, std::string>> parts;  // scheme, host, port
    };
    using Parts = std::tuple<std::string, std::string, std::string>;
    const Case cases[] = {
        {"https://example.com/path?q=1", Parts{"https", "example.com", ""}},
        {"HTTP://Example.com:8080", Parts{"http", "Example.com", "8080"}},
        {"https://user:pw@example.com:8443/x", Parts{"https", "example.com", "8443"}},
        {"http://[::1]:9000/", Parts{"http", "[::1]", "9000"}},
        {"http://[::1]", Parts{"http", "[::1]", ""}},
        {"https://example.com#top", Parts{"https", "example.com", ""}},
        {"https://example.com:", Parts{"https", "example.com", ""}},
        {"https://", std::nullopt},
        {"https://:443", std::nullopt},
        {"https://user@", std::nullopt},
        {"https:example.com", std::nullopt},
        {"ftp://example.com", std::nullopt},
        {"https://exa mple.com", std::nullopt},
        {"https://example.com/\x7f", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = parseWebAddress(c.address);
        std::optional<Parts> parts;
        if (parsed) parts = Parts{parsed->scheme, std::string(parsed->host), std::string(parsed->port)};
        EXPECT_EQ(parts, c.parts) << c.address;
    }
}

}  // namespace web_address_test
}  // namespace nimbril
