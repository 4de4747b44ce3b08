#include "app/tools/http/http_request_builder.h"

#include <curl/curl.h>
#include <unicode/uchar.h>

#include <memory>
#include <mutex>

#include "app/base/loaded_curl.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/model/unicode_text.h"
#include "app/platform/log.h"

namespace nimbril::HTTPRequestBuilder {
namespace {

const char* const kHint = "That doesn’t look like a URL. Try https://api.example.com/path.";

HTTPFailure otherScheme(std::string_view scheme) {
    return {"Only http and https URLs can be sent; this one is " + std::string(scheme) + "."};
}

bool allLetters(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = decodeUtf8(text, at);
        if (c == kInvalidCodePoint || !u_isalpha(static_cast<UChar32>(c))) return false;
    }
    return true;
}

bool isNumeric(char32_t c) {
    const auto type = u_charType(static_cast<UChar32>(c));
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

// Said once: without libcurl no address reads, and the person sees only that.
void logCurlMissing(const std::string& why) {
    static std::once_flag once;
    std::call_once(once, [&why] { logError("app.nimbril.mac.tools", "The HTTP tool reads no address: " + why); });
}

// An absolute URL as libcurl reads it, with spaces and other characters a URL may not hold
// percent-encoded; none when it does not read or has no host.
std::optional<std::string> parsedURL(std::string_view text) {
    // libcurl would read "http:///x" as the host x.
    const std::size_t separator = text.find("://");
    if (separator == std::string_view::npos || text.substr(separator + 3).starts_with("/")) return std::nullopt;
    // libcurl writes a space in a query as "+"; a URL's own spelling is %20 everywhere.
    std::string spaced;
    for (const char c : text) spaced += c == ' ' ? std::string("%20") : std::string(1, c);
    const auto loaded = LoadedCurl::get();
    if (!loaded.ok()) {
        logCurlMissing(loaded.error());
        return std::nullopt;
    }
    const LoadedCurl& curl = *loaded.value();
    const std::unique_ptr<CURLU, decltype(curl.urlCleanup)> handle(curl.url(), curl.urlCleanup);
    if (!handle) return std::nullopt;
    if (curl.urlSet(handle.get(), CURLUPART_URL, spaced.c_str(), CURLU_URLENCODE) != CURLUE_OK) return std::nullopt;
    char* host = nullptr;
    if (curl.urlGet(handle.get(), CURLUPART_HOST, &host, CURLU_URLENCODE) != CURLUE_OK) return std::nullopt;
    const std::unique_ptr<char, decltype(curl.free)> hostText(host, curl.free);
    if (!host || *host == '\0') return std::nullopt;
    char* whole = nullptr;
    if (curl.urlGet(handle.get(), CURLUPART_URL, &whole, 0) != CURLUE_OK) return std::nullopt;
    const std::unique_ptr<char, decltype(curl.free)> wholeText(whole, curl.free);
    return std::string(whole);
}

// The first piece of `text` split at any of `separators`, empty pieces dropped.
std::string_view firstPiece(std::string_view text, std::string_view separators) {
    std::size_t start = text.find_first_not_of(separators);
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find_first_of(separators, start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool isHeaderNameCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && byte != ':' && byte != ' ' && !(byte >= '\t' && byte <= '\r');
}

bool sameName(std::string_view a, std::string_view b) { return lowercased(a) == lowercased(b); }

}  // namespace

bool isLocal(std::string_view typed) {
    std::string_view host = firstPiece(typed, "/?");
    if (!host.starts_with("[")) host = firstPiece(host, ":");
    const std::string name = lowercased(host);
    return name == "localhost" || name.ends_with(".localhost") || name.ends_with(".local") || name.ends_with(".test") ||
           name.starts_with("127.") || name == "0.0.0.0" || name == "[::1]" || name.starts_with("192.168.") ||
           name.starts_with("10.");
}

Result<std::string, HTTPFailure> url(std::string_view typed) {
    const std::string_view text = trimmedWhiteSpace(typed);
    if (text.empty()) return HTTPFailure{"Enter a URL to send the request to."};
    std::string address(text);
    if (const std::size_t separator = text.find("://"); separator != std::string_view::npos) {
        const std::string scheme = lowercased(text.substr(0, separator));
        if (scheme != "http" && scheme != "https") return otherScheme(scheme + "://");
    } else {
        const std::size_t colon = text.find(':');
        if (colon != std::string_view::npos && colon + 1 < text.size() && allLetters(text.substr(0, colon))) {
            std::size_t next = colon + 1;
            const char32_t after = decodeUtf8(text, next);
            if (!isNumeric(after)) return otherScheme(lowercased(text.substr(0, colon)) + ":");
        }
        address = (isLocal(text) ? "http://" : "https://") + address;
    }
    std::optional<std::string> parsed = parsedURL(address);
    if (!parsed) return HTTPFailure{kHint};
    return std::move(*parsed);
}

Result<HttpRequest, HTTPFailure> request(const HTTPDraft& draft) {
    Result<std::string, HTTPFailure> address = url(draft.url);
    if (!address.ok()) return address.error();
    HttpRequest request;
    request.url = std::move(address).value();
    request.method = uppercased(draft.method);
    request.timeoutSeconds = kTimeoutSeconds;
    for (const HTTPDraft::Header& header : draft.headers) {
        const std::string_view name = trimmedHorizontalSpace(header.name);
        if (name.empty()) continue;
        for (const char c : name)
            if (!isHeaderNameCharacter(c))
                return HTTPFailure{"“" + std::string(name) +
                                   "” can’t be a header name: use letters, digits and dashes."};
        // A repeated name joins the first field, as one field of comma-separated values.
        bool joined = false;
        for (auto& [known, value] : request.headers) {
            if (!sameName(known, name)) continue;
            value += "," + header.value;
            joined = true;
            break;
        }
        if (!joined) request.headers.emplace_back(std::string(name), header.value);
    }
    if (!draft.body.empty()) {
        if (request.method == "GET" || request.method == "HEAD")
            return HTTPFailure{request.method + " requests can’t carry a body. Switch to POST, or clear the body."};
        request.postBody = draft.body;
    }
    return request;
}

}  // namespace nimbril::HTTPRequestBuilder
