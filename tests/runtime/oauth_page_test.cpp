#include "app/runtime/oauth/oauth_page.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace oauth_page_test {

TEST(OAuthPage, EscapesMarkupButNotApostrophes) {
    const std::pair<std::string, std::string> cases[] = {
        {"a & b", "a &amp; b"}, {"<script>", "&lt;script&gt;"}, {"say \"hi\"", "say &quot;hi&quot;"},
        {"it's", "it's"},       {"&lt;", "&amp;lt;"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(escapedHTML(text), escaped) << text;
    const std::string html = OAuthPage{200, "<b>A&B</b>", "x\"y"}.html();
    EXPECT_NE(html.find(">&lt;b&gt;A&amp;B&lt;/b&gt;</h1>"), std::string::npos) << html;
    EXPECT_NE(html.find(">x&quot;y</p></main></body>"), std::string::npos) << html;
    EXPECT_EQ(html.rfind("</p></main></body>"), html.size() - 18);
    EXPECT_EQ(html.find("</html>"), std::string::npos);
    EXPECT_EQ(html.find('\n'), std::string::npos);
}

TEST(OAuthPage, AnswersWithReasonHeadersAndByteLength) {
    const struct {
        OAuthPage page;
        std::string statusLine;
    } cases[] = {
        {{200, "Done", ""}, "HTTP/1.1 200 OK"},
        {OAuthPage::notFound(), "HTTP/1.1 404 Not Found"},
        {OAuthPage::failed("Acme", "No."), "HTTP/1.1 400 Bad Request"},
        {{500, "x", ""}, "HTTP/1.1 500 Bad Request"},
    };
    for (const auto& c : cases) {
        const std::string response = c.page.response();
        const std::string body = c.page.html();
        EXPECT_EQ(response, c.statusLine + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                std::to_string(body.size()) +
                                "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: "
                                "close\r\n\r\n" +
                                body);
    }
    const OAuthPage failed = OAuthPage::failed("Acme", "It broke.");
    EXPECT_EQ(failed, (OAuthPage{400, "Acme didn’t connect", "It broke. Try again from Nimbril."}));
    // The curly apostrophe is three bytes: the length counts bytes, not characters.
    const std::string body = failed.html();
    EXPECT_NE(failed.response().find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
    EXPECT_EQ(OAuthPage::notFound(), (OAuthPage{404, "Not found", ""}));
}

}  // namespace oauth_page_test
}  // namespace nimbril
