#include "app/runtime/oauth/oauth_page.h"

namespace nimbril {

std::string escapedHTML(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

OAuthPage OAuthPage::failed(std::string_view name, std::string_view reason) {
    return {400, std::string(name) + " didn’t connect", std::string(reason) + " Try again from Nimbril."};
}

std::string OAuthPage::html() const {
    return "<!doctype html><meta charset=\"utf-8\"><meta name=\"color-scheme\" content=\"light dark\">"
           "<meta name=\"viewport\" content=\"width=device-width\"><title>Nimbril</title>"
           "<body style=\"font:15px -apple-system,system-ui,sans-serif;margin:0;min-height:100vh;display:grid;"
           "place-items:center;text-align:center\"><main style=\"max-width:28em;padding:0 1.5em\">"
           "<h1 style=\"font-size:20px;font-weight:600;margin:0 0 .5em\">" +
           escapedHTML(heading) + "</h1><p style=\"margin:0;opacity:.7\">" + escapedHTML(message) +
           "</p></main></body>";
}

std::string OAuthPage::response() const {
    const std::string body = html();
    const char* reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Bad Request";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace nimbril
