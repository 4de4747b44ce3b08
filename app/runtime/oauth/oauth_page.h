#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// The small page the browser shows after coming back from a sign-in.
struct OAuthPage {
    int status = 200;
    std::string heading;
    std::string message;

    // The server's answer for anything it does not hand on: 404, "Not found".
    static OAuthPage notFound() { return {404, "Not found", {}}; }
    // 400, "<name> didn’t connect", and the reason with " Try again from Nimbril.".
    static OAuthPage failed(std::string_view name, std::string_view reason);

    // One line of HTML, heading and message escaped.
    std::string html() const;
    // The whole HTTP answer: status line, the five headers, the page.
    std::string response() const;

    friend bool operator==(const OAuthPage&, const OAuthPage&) = default;
};

// "&", "<", ">" and the double quote as entities; apostrophes stay.
std::string escapedHTML(std::string_view text);

}  // namespace nimbril
