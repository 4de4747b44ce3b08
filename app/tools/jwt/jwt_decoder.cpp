#include "app/tools/jwt/jwt_decoder.h"

#include <vector>

#include "app/base/ascii.h"
#include "app/base/base64.h"
#include "app/base/finite_decimal.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/tools/json/json_parser.h"
#include "app/tools/time/relative_time.h"

namespace nimbril::JWTDecoder {
namespace {

enum class PartError { notBase64URL, notJSON };

// One dot-separated part: Base64URL with or without its padding, then one JSON document.
Result<JSONNode, PartError> decodedPart(std::string_view part) {
    std::string text(part);
    for (char& c : text) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    const std::size_t first = text.find_first_not_of('=');
    const std::size_t last = text.find_last_not_of('=');
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (text.size() % 4 == 1) return PartError::notBase64URL;
    text.append((4 - text.size() % 4) % 4, '=');
    const std::optional<std::string> bytes = base64Decode(text);
    if (!bytes) return PartError::notBase64URL;
    Result<JSONNode, JSONSyntaxError> document = JSONParser(withInvalidUtf8Replaced(*bytes)).parseDocument();
    if (!document.ok()) return PartError::notJSON;
    return std::move(document).value();
}

std::string_view afterPrefix(std::string_view text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return text;
    return trimmedHorizontalSpace(text.substr(prefix.size()));
}

const JSONNode* firstMember(const JSONNode& object, std::string_view key) {
    for (const JSONMember& member : object.members())
        if (member.key == key) return &member.value;
    return nullptr;
}

}  // namespace

std::string clean(std::string_view pasted) {
    std::string_view text = trimmedWhiteSpace(pasted);
    text = afterPrefix(text, "Authorization:");
    text = afterPrefix(text, "authorization:");
    if (asciiLowercased(text.substr(0, 7)) == "bearer ") text = trimmedHorizontalSpace(text.substr(7));
    const auto isQuote = [](char c) { return c == '"' || c == '\'' || c == '`'; };
    while (!text.empty() && isQuote(text.front())) text.remove_prefix(1);
    while (!text.empty() && isQuote(text.back())) text.remove_suffix(1);
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t c = decodeUtf8(text, at);
        if (c == kInvalidCodePoint || !isWhiteSpace(c)) out.append(text.substr(start, at - start));
    }
    return out;
}

Result<DecodedJWT, Failure> decode(std::string_view pasted) {
    const std::string token = clean(pasted);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = token.find('.', start);
        parts.push_back(
            std::string_view(token).substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() != 3 && parts.size() != 5)
        return Failure{"Not a JWT: expected three parts separated by dots, found " + std::to_string(parts.size())};

    Result<JSONNode, PartError> header = decodedPart(parts[0]);
    if (!header.ok() && header.error() == PartError::notBase64URL)
        return Failure{"The header isn’t Base64URL, so this isn’t a JWT"};
    if (!header.ok() || !header.value().isObject())
        return Failure{"The header isn’t a JSON object, so this isn’t a JWT"};

    DecodedJWT decoded;
    decoded.header = std::move(header).value();
    if (parts.size() == 5) {
        decoded.encrypted = true;
        return decoded;
    }
    Result<JSONNode, PartError> payload = decodedPart(parts[1]);
    if (!payload.ok())
        return Failure{payload.error() == PartError::notBase64URL ? "The payload isn’t valid Base64URL"
                                                                  : "The payload isn’t JSON"};
    decoded.payload = std::move(payload).value();
    decoded.signature = std::string(parts[2]);
    return decoded;
}

std::optional<double> seconds(const JSONNode& node) {
    if (node.kind() != JSONNode::Kind::number) return std::nullopt;
    return finiteDecimal(node.text());
}

Status status(const JSONNode* payload, double now, std::string_view locale) {
    if (!payload || !payload->isObject()) return {"No expiry", Tone::Neutral};
    if (const JSONNode* nbf = firstMember(*payload, "nbf")) {
        const std::optional<double> starts = seconds(*nbf);
        if (starts && *starts > now)
            return {"Not valid yet · starts " + RelativeTime::phrase(*starts, now, locale), Tone::Warning};
    }
    const JSONNode* exp = firstMember(*payload, "exp");
    const std::optional<double> expires = exp ? seconds(*exp) : std::nullopt;
    if (!expires) return {"No expiry", Tone::Neutral};
    // No allowance for clock skew: a token whose "exp" is now has expired.
    if (*expires <= now) return {"Expired " + RelativeTime::phrase(*expires, now, locale), Tone::Critical};
    return {"Expires " + RelativeTime::phrase(*expires, now, locale), Tone::Neutral};
}

}  // namespace nimbril::JWTDecoder
