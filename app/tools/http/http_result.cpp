#include "app/tools/http/http_result.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/base/web_address.h"
#include "app/design/formatting.h"
#include "app/tools/codecs/text_codec.h"
#include "app/tools/http/http_request_builder.h"
#include "app/tools/json/json_document.h"
#include "app/tools/json/json_parser.h"

namespace nimbril::HTTPResult {
namespace {

struct Reason {
    int status;
    std::string_view phrase;
};

constexpr Reason kReasons[] = {
    {100, "Continue"},
    {101, "Switching Protocols"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {206, "Partial Content"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {307, "Temporary Redirect"},
    {308, "Permanent Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Content Too Large"},
    {414, "URI Too Long"},
    {415, "Unsupported Media Type"},
    {418, "I’m a Teapot"},
    {422, "Unprocessable Content"},
    {425, "Too Early"},
    {426, "Upgrade Required"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {451, "Unavailable For Legal Reasons"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
};

// A body's hex dump stops here; the rest is not worth reading byte by byte.
constexpr std::size_t kDumpLimit = 256;

std::string size(std::size_t bytes) {
    return Formatting::number(static_cast<double>(bytes), std::string("bytes"), std::nullopt,
                              Formatting::Density::regular);
}

Tone toneOf(int status) {
    if (status >= 200 && status <= 299) return Tone::Positive;
    if (status >= 400 && status <= 499) return Tone::Warning;
    if (status >= 500 && status <= 599) return Tone::Critical;
    return Tone::Neutral;
}

ToolBlock text(std::string line) { return {ToolBlock::Text{std::move(line)}}; }

std::string sentenceOf(std::string_view shortText) {
    std::string sentence(shortText);
    if (sentence.empty()) return "The request failed.";
    if (sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] = static_cast<char>(sentence[0] - 32);
    if (!sentence.ends_with(".")) sentence += '.';
    return sentence;
}

}  // namespace

std::optional<std::string_view> reason(int status) {
    for (const Reason& known : kReasons)
        if (known.status == status) return known.phrase;
    return std::nullopt;
}

std::string duration(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    if (seconds < 1) return std::to_string(std::lround(seconds * 1000)) + " ms";
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, seconds, std::chars_format::fixed, 2);
    return std::string(digits, written.ptr) + " s";
}

std::vector<ToolBlock> blocks(int status, const Headers& headers, std::string_view body, bool isTruncated,
                              double seconds, std::string_view requestedURL,
                              const std::optional<std::string>& finalURL) {
    std::string line = std::to_string(status);
    if (const auto phrase = reason(status)) line += " " + std::string(*phrase);
    line += " · " + duration(seconds) + " · " + size(body.size()) + (isTruncated ? "+" : "");
    std::vector<ToolBlock> answer{ToolBlock::status(std::move(line), toneOf(status))};
    if (finalURL && *finalURL != requestedURL) answer.push_back(text("Redirected to " + *finalURL));
    if (headers.empty()) {
        for (ToolBlock& block : bodyBlocks(body, "", isTruncated)) answer.push_back(std::move(block));
        return answer;
    }
    std::string contentType;
    for (const auto& [name, value] : headers) {
        if (asciiLowercased(name) != "content-type") continue;
        contentType = asciiLowercased(value);
        break;
    }
    for (ToolBlock& block : bodyBlocks(body, contentType, isTruncated)) answer.push_back(std::move(block));
    answer.push_back({ToolBlock::Heading{headers.size() == 1 ? std::string("1 header")
                                                             : std::to_string(headers.size()) + " headers"}});
    std::vector<ToolPair> rows;
    for (const auto& [name, value] : headers)
        rows.push_back(ToolPair{asciiLowercased(name), value, std::nullopt, std::nullopt});
    std::stable_sort(rows.begin(), rows.end(), [](const ToolPair& a, const ToolPair& b) { return a.name < b.name; });
    answer.push_back({ToolBlock::CodeTable{std::move(rows)}});
    return answer;
}

std::vector<ToolBlock> bodyBlocks(std::string_view body, std::string_view contentType, bool isTruncated) {
    if (body.empty()) return {text("No body")};
    std::vector<ToolBlock> answer;
    if (const std::optional<std::string_view> printable = TextCodec::printableText(body)) {
        const std::string_view trimmed = trimmedWhiteSpace(*printable);
        std::optional<std::string> formatted;
        if (contentType.find("json") != std::string_view::npos || trimmed.starts_with("{") ||
            trimmed.starts_with("[")) {
            Result<JSONNode, JSONSyntaxError> document = JSONParser(*printable).parseDocument();
            if (document.ok()) {
                formatted.emplace();
                JSONDocument::write(document.value(), *formatted, "  ", 0);
            }
        }
        if (formatted)
            answer.push_back({ToolBlock::Code{std::move(*formatted), "json"}});
        else
            answer.push_back(
                {ToolBlock::Code{std::string(*printable), contentType.find("html") != std::string_view::npos
                                                              ? std::optional<std::string>("html")
                                                              : std::nullopt}});
    } else {
        std::string line = "Binary · " + size(body.size());
        if (const auto kind = TextCodec::fileKind(body)) line += " · " + std::string(*kind);
        answer.push_back(text(std::move(line)));
        answer.push_back({ToolBlock::Code{TextCodec::hexDump(body, kDumpLimit), std::nullopt}});
    }
    if (isTruncated) answer.push_back(text("Showing the first " + size(body.size()) + "; the rest wasn’t downloaded."));
    return answer;
}

std::string message(HttpError error, std::string_view errorText, std::string_view url) {
    std::string host(url);
    std::string hostWithPort(url);
    if (const std::optional<WebAddress> address = parseWebAddress(url)) {
        host = std::string(address->host);
        hostWithPort = address->port.empty() ? host : host + ":" + std::string(address->port);
    }
    switch (error) {
        case HttpError::timeout:
            return "No response from " + host + " within " +
                   std::to_string(static_cast<int>(HTTPRequestBuilder::kTimeoutSeconds)) +
                   " seconds. It may be down or slow.";
        case HttpError::hostNotFound:
            return "Couldn’t find " + host + ". Check the address.";
        case HttpError::cannotConnect:
            return "Couldn’t connect to " + hostWithPort + ". Is the server running?";
        case HttpError::noConnection:
            return "You’re offline. Connect to the internet and try again.";
        case HttpError::connectionLost:
            return "The connection to " + host + " dropped before the response finished.";
        case HttpError::secureConnection:
            return "Couldn’t make a secure connection to " + host + ". If it only speaks http, use http://.";
        case HttpError::certificate:
            return host + "’s certificate isn’t trusted: it may be self-signed, expired or for another name.";
        case HttpError::redirectLoop:
            return host + " redirected too many times.";
        case HttpError::badAddress:
            return "That isn’t a URL Nimbril can send.";
        case HttpError::loginRequired:
            return host + " asked for a login. Add an Authorization header.";
        case HttpError::notHttp:
            return host + " sent a response that isn’t valid HTTP.";
        case HttpError::cancelled:
            return "Cancelled.";
        case HttpError::none:
        case HttpError::tooLarge:
        case HttpError::other:
            break;
    }
    return sentenceOf(errorText);
}

}  // namespace nimbril::HTTPResult
