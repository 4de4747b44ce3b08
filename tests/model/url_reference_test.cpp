#include "app/model/url_reference.h"

#include "app/base/url_pieces.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nimbril {
namespace url_reference_test {

TEST(UrlReference, ReadsSchemeAndHost) {
    struct Case {
        const char* text;
        bool isReference;
        std::optional<std::string> scheme;
        std::optional<std::string> host;
    };
    const Case cases[] = {
        {"https://example.com/path?q=1#f", true, "https", "example.com"},
        {"HTTPS://Auth.Example.com", true, "HTTPS", "Auth.Example.com"},
        {"https://user:pass@api.example.com:8443/x", true, "https", "api.example.com"},
        {"https://[::1]:47812/oauth/callback", true, "https", "::1"},
        {"https://", true, "https", std::nullopt},
        {"https:///only/a/path", true, "https", std::nullopt},
        {"missing:", true, "missing", std::nullopt},
        {"mailto:someone@example.com", true, "mailto", std::nullopt},
        {"//example.com/x", true, std::nullopt, "example.com"},
        {"relative/path:with-colon", true, std::nullopt, std::nullopt},
        {"1http://example.com", false, std::nullopt, std::nullopt},
        {"https://exa mple.com", false, std::nullopt, std::nullopt},
        {"https://example.com/%zz", false, std::nullopt, std::nullopt},
        {"", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isUrlReference(c.text), c.isReference);
        if (!c.isReference) continue;
        const auto scheme = urlScheme(c.text);
        const auto authority = urlAuthority(c.text);
        const auto host = authority && !authority->host.empty() ? std::optional(authority->host) : std::nullopt;
        EXPECT_EQ(scheme ? std::optional<std::string>(*scheme) : std::nullopt, c.scheme);
        EXPECT_EQ(host ? std::optional<std::string>(*host) : std::nullopt, c.host);
    }
}

}  // namespace url_reference_test
}  // namespace nimbril
