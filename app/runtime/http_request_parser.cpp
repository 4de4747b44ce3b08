#include "app/runtime/http_request_parser.h"

#include "app/base/ascii.h"
#include "app/base/percent_decoding.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace nimbril {
namespace {

std::vector<std::string_view> split(std::string_view text, std::string_view separator, bool dropEmpty) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!(dropEmpty && piece.empty())) pieces.push_back(piece);
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return pieces;
}

using Kind = HTTPParseResult::Kind;

// A field name is a token: visible ASCII but for the delimiters.
bool isTokenCharacter(char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Control characters other than the tab, DEL included: no request line or field holds one.
bool holdsControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) return true;
    }
    return false;
}

bool isDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Digits as they count: "007" and "7" are the same length.
std::string_view withoutLeadingZeros(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? digits.substr(digits.size() - 1) : digits.substr(first);
}

// HTTP/1.0 and HTTP/1.1 are served; another version number is one this server does not speak,
// anything else after "HTTP/" no version at all.
Kind versionKind(std::string_view protocol) {
    const std::string_view version = protocol.substr(5);
    if (version == "1.1" || version == "1.0") return Kind::Complete;
    const bool number = isDigits(version.substr(0, 1)) && isDigits(version.substr(version.size() - 1)) &&
                        version.find_first_not_of("0123456789.") == std::string_view::npos;
    return number ? Kind::VersionNotSupported : Kind::Malformed;
}

HTTPHead refused(HTTPHead& reading, Kind kind, std::string_view problem) {
    reading.kind = kind;
    reading.problem = problem;
    return std::move(reading);
}

void splitPathQuery(std::string_view target, HTTPRequest& request) {
    std::size_t mark = target.find('?');
    std::string_view rawPath = target.substr(0, mark);
    request.path = HTTPRequestParser::percentDecoded(rawPath).value_or(std::string(rawPath));
    if (mark == std::string_view::npos) return;
    for (std::string_view piece : split(target.substr(mark + 1), "&", true)) {
        std::size_t first = piece.find_first_not_of('=');
        if (first == std::string_view::npos) continue;
        piece.remove_prefix(first);
        std::size_t equals = piece.find('=');
        std::string_view rawName = piece.substr(0, equals);
        std::string rawValue(equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1));
        for (char& c : rawValue)
            if (c == '+') c = ' ';
        std::string name = HTTPRequestParser::percentDecoded(rawName).value_or(std::string(rawName));
        std::string value = HTTPRequestParser::percentDecoded(rawValue).value_or(rawValue);
        request.query.insert_or_assign(std::move(name), std::move(value));
    }
}

}  // namespace

const std::string* HTTPRequest::header(std::string_view name) const {
    auto it = headers.find(name);
    return it == headers.end() ? nullptr : &it->second;
}

const std::string* HTTPRequest::queryValue(std::string_view name) const {
    auto it = query.find(name);
    return it == query.end() ? nullptr : &it->second;
}

std::optional<std::string> HTTPRequestParser::percentDecoded(std::string_view text) {
    return nimbril::percentDecoded(text);
}

HTTPHead HTTPRequestParser::parseHead(std::string_view head) {
    HTTPHead reading;
    if (!isValidUtf8(head)) return reading;
    std::vector<std::string_view> lines = split(head, "\r\n", false);
    if (lines.front().empty()) return reading;
    if (holdsControlCharacter(lines.front()))
        return refused(reading, Kind::Malformed, "malformed request: control character in the request line");
    std::vector<std::string_view> words = split(lines.front(), " ", true);
    if (words.size() != 3 || words[2].substr(0, 5) != "HTTP/") return reading;
    if (const Kind version = versionKind(words[2]); version != Kind::Complete)
        return refused(reading, version, version == Kind::Malformed ? "" : "http version not supported");

    HTTPRequest& request = reading.request;
    request.method = std::string(words[0]);
    splitPathQuery(words[1], request);
    std::optional<std::string_view> length;
    bool transferCoded = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty()) continue;
        if (line.front() == ' ' || line.front() == '\t')
            return refused(reading, Kind::Malformed, "malformed request: folded header line");
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return refused(reading, Kind::Malformed, "malformed request: header line without a colon");
        const std::string_view rawName = line.substr(0, colon);
        if (rawName.empty()) return refused(reading, Kind::Malformed, "malformed request: invalid header name");
        if (rawName.back() == ' ' || rawName.back() == '\t')
            return refused(reading, Kind::Malformed, "malformed request: white space before a header's colon");
        for (const char c : rawName)
            if (!isTokenCharacter(c))
                return refused(reading, Kind::Malformed, "malformed request: invalid header name");
        const std::string_view rawValue = line.substr(colon + 1);
        if (holdsControlCharacter(rawValue))
            return refused(reading, Kind::Malformed, "malformed request: control character in a header");
        std::string name = asciiLowercased(rawName);
        const std::string_view value = trimmedHorizontalSpace(rawValue);
        if (name == "content-length") {
            // Only spaces and tabs surround a length, as every other reader takes it.
            if (!isDigits(value) || trimmedBlanks(rawValue) != value)
                return refused(reading, Kind::Malformed, "malformed request: Content-Length must be digits alone");
            // The same length twice says one thing; two lengths leave the body's end in doubt.
            if (length && withoutLeadingZeros(value) != withoutLeadingZeros(*length))
                return refused(reading, Kind::Malformed, "malformed request: differing Content-Length values");
            length = value;
        }
        if (name == "transfer-encoding") transferCoded = true;
        request.headers.insert_or_assign(std::move(name), std::string(value));
    }

    // Only Content-Length frames a body here: a body in any transfer coding is not read.
    if (transferCoded && length)
        return refused(reading, Kind::Malformed, "malformed request: Content-Length together with Transfer-Encoding");
    if (transferCoded) return refused(reading, Kind::LengthRequired, "send the body with Content-Length");
    std::size_t bodyLength = 0;
    for (const char digit : length.value_or("")) {
        bodyLength = bodyLength * 10 + static_cast<std::size_t>(digit - '0');
        if (bodyLength > static_cast<std::size_t>(kBodyLimit)) return refused(reading, Kind::TooLarge, "");
    }
    reading.kind = Kind::Complete;
    reading.bodyLength = bodyLength;
    return reading;
}

HTTPParseResult HTTPRequestParser::parse(std::string_view data) {
    std::size_t headEnd = data.find("\r\n\r\n");
    if (headEnd == std::string_view::npos)
        return data.size() > kHeadLimit ? HTTPParseResult::malformed() : HTTPParseResult::incomplete();
    HTTPHead head = parseHead(data.substr(0, headEnd));
    if (head.kind != HTTPParseResult::Kind::Complete) return {head.kind, std::nullopt, head.problem};
    std::string_view rest = data.substr(headEnd + 4);
    if (rest.size() < head.bodyLength) return HTTPParseResult::incomplete();
    head.request.body = std::string(rest.substr(0, head.bodyLength));
    return HTTPParseResult::complete(std::move(head.request));
}

}  // namespace nimbril
