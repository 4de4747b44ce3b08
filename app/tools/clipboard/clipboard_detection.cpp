#include "app/tools/clipboard/clipboard_detection.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/base/web_address.h"
#include "app/tools/codecs/text_codec.h"
#include "app/tools/http/curl_command.h"
#include "app/tools/json/json_parser.h"
#include "app/tools/jwt/jwt_decoder.h"
#include "app/tools/time/time_reading.h"

namespace nimbril::ClipboardDetection {
namespace {

// 1 January 2001 and 1 January 2100, 00:00 UTC.
constexpr double kEarliestUnix = 978'307'200;
constexpr double kLatest = 4'102'444'800;

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool hasWhiteSpace(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();)
        if (isWhiteSpace(decodeUtf8(text, pos))) return true;
    return false;
}

std::optional<JSONNode> jsonDocument(std::string_view text) {
    if (!text.starts_with('{') && !text.starts_with('[')) return std::nullopt;
    auto document = JSONParser(text).parseDocument();
    if (!document.ok()) return std::nullopt;
    return std::move(document).value();
}

// The digits before the point of a Unix number, which tell its unit.
int wholeDigits(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == '.') ++start;
    const std::string_view whole = text.substr(start, text.find('.', start) - start);
    return static_cast<int>(std::count_if(whole.begin(), whole.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// "rgb(…)" and its relatives, with 3 to 60 characters other than parentheses inside.
bool isColorFunction(std::string_view text) {
    const auto open = text.find('(');
    if (open == std::string_view::npos || !text.ends_with(')')) return false;
    static constexpr std::string_view kNames[] = {"rgb", "rgba", "hsl", "hsla", "hwb", "lab", "lch", "oklab", "oklch"};
    const std::string name = asciiLowercased(text.substr(0, open));
    if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) return false;
    const std::string_view inside = text.substr(open + 1, text.size() - open - 2);
    if (inside.find_first_of("()") != std::string_view::npos) return false;
    const std::size_t count = codePointCount(inside);
    return count >= 3 && count <= 60;
}

}  // namespace

std::optional<ClipboardKind> detect(std::string_view text) { return detectKeepingDocument(text).kind; }

Detection detectKeepingDocument(std::string_view text) {
    text = trimmedWhiteSpace(text);
    if (text.empty() || text.size() > kMaxBytes) return {};
    if (CurlCommand::looksLikeCurl(text)) return {ClipboardKind::Curl};
    if (isJWT(text)) return {ClipboardKind::Jwt};
    if (auto document = jsonDocument(text)) return {ClipboardKind::Json, std::move(document)};
    if (!hasWhiteSpace(text)) {
        if (isWebURL(text)) return {ClipboardKind::Url};
        if (isUUID(text)) return {ClipboardKind::Uuid};
    }
    if (isColor(text)) return {ClipboardKind::Color};
    if (isTimestamp(text)) return {ClipboardKind::Timestamp};
    if (isBase64(text)) return {ClipboardKind::Base64};
    return {};
}

bool isJWT(std::string_view text) {
    if (!text.starts_with("eyJ") || std::count(text.begin(), text.end(), '.') != 2) return false;
    const auto first = text.find('.');
    const auto second = text.find('.', first + 1);
    if (second - first - 1 < 2) return false;
    const auto decoded = JWTDecoder::decode(text);
    return decoded.ok() && (decoded->header["alg"] != nullptr || decoded->header["typ"] != nullptr);
}

bool isWebURL(std::string_view text) {
    const auto address = parseWebAddress(text);
    if (!address) return false;
    const std::string host = asciiLowercased(address->host);
    return host.find('.') != std::string::npos || host == "localhost" || host.starts_with('[');
}

bool isUUID(std::string_view text) {
    std::string lower = asciiLowercased(text);
    std::string_view rest = lower;
    if (rest.starts_with("urn:uuid:")) {
        rest.remove_prefix(9);
    } else {
        while (!rest.empty() && (rest.front() == '{' || rest.front() == '}')) rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == '{' || rest.back() == '}')) rest.remove_suffix(1);
    }
    if (rest.size() != 36) return false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? rest[i] != '-' : !(isHex(rest[i]) && !std::isupper(static_cast<unsigned char>(rest[i]))))
            return false;
    }
    return true;
}

bool isColor(std::string_view text) {
    if (text.starts_with('#')) {
        const std::string_view digits = text.substr(1);
        const std::size_t n = digits.size();
        return (n == 3 || n == 4 || n == 6 || n == 8) && std::all_of(digits.begin(), digits.end(), isHex);
    }
    return isColorFunction(text);
}

bool isTimestamp(std::string_view text) {
    if (const auto reading = TimeReading::unix(text)) {
        const int digits = wholeDigits(text);
        return (digits == 10 || digits == 13 || digits == 16 || digits == 19) && reading->date >= kEarliestUnix &&
               reading->date < kLatest;
    }
    if (codePointCount(text) < 16) return false;
    if (text.find_first_of("T ") == std::string_view::npos || text.find(':') == std::string_view::npos) return false;
    const auto seconds = TimeReading::iso8601(text, "UTC");
    return seconds && *seconds > 0 && *seconds < kLatest;
}

bool isBase64(std::string_view text) {
    std::string joined;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = decodeUtf8(text, pos);
        const bool lineBreak = (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
        if (lineBreak) continue;
        // Anything outside both alphabets fails the look below; stopping here spares long prose.
        const bool alphabet =
            c < 0x80 && (std::isalnum(static_cast<int>(c)) || std::strchr("+/-_=", static_cast<int>(c)));
        if (!alphabet) return false;
        joined.append(text.substr(start, pos - start));
    }
    if (joined.size() < 12) return false;
    if (std::all_of(joined.begin(), joined.end(), isHex)) return false;
    if (std::all_of(joined.begin(), joined.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
        return false;
    return TextCodec::looksEncoded(joined, TextCodec::Format::base64);
}

}  // namespace nimbril::ClipboardDetection
