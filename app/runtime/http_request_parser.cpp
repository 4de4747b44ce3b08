#include "app/runtime/http_request_parser.h"

#include "app/base/ascii.h"
#include "app/base/byte_words.h"
#include "app/base/percent_decoding.h"
#include "app/base/text_trim.h"
#include "app/base/url_pieces.h"
#include "app/base/utf8.h"
#include "app/base/web_address.h"
#include "app/runtime/http_head_scanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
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

// The words of a request line split at spaces, runs of them as one; false unless there are three.
bool threeWords(std::string_view line, std::array<std::string_view, 3>& words) {
    std::size_t count = 0;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string_view::npos) return count == 3;
        if (count == 3) return false;
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words[count++] = line.substr(at, end - at);
        at = end;
    }
}

// A field name is a token: visible ASCII but for the delimiters.
bool isTokenCharacter(char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Control characters other than the tab, DEL included: no request line or field holds one.
bool holdsControlCharacter(std::string_view text) {
    // Eight bytes at a time while none is below a space or DEL, as in nearly every head.
    while (text.size() >= byte_words::kSize) {
        const std::uint64_t word = byte_words::load(text.data());
        if (byte_words::anyBelow(word, 0x20) || byte_words::anyEqual(word, 0x7f)) break;
        text.remove_prefix(byte_words::kSize);
    }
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

// HTTP/1 is served, 1.0 as itself and every later minor version as 1.1; another major version
// (a digit, a dot and a digit, as RFC 9112 writes every version) is one this server does not
// speak, anything else no version at all.
HTTPProblem versionProblem(std::string_view version) {
    const bool number =
        version.size() == 3 && isDigits(version.substr(0, 1)) && version[1] == '.' && isDigits(version.substr(2));
    if (!number) return HTTPProblem::invalidVersion;
    return version[0] == '1' ? HTTPProblem::none : HTTPProblem::versionNotSupported;
}

Kind kindOf(HTTPProblem problem) {
    switch (problem) {
        case HTTPProblem::none:
            return Kind::Complete;
        case HTTPProblem::versionNotSupported:
            return Kind::VersionNotSupported;
        case HTTPProblem::codingWithoutLength:
            return Kind::LengthRequired;
        case HTTPProblem::targetTooLong:
            return Kind::TargetTooLong;
        default:
            return Kind::Malformed;
    }
}

HTTPHead refused(HTTPHead& reading, HTTPProblem problem) {
    reading.kind = kindOf(problem);
    reading.problem = problem;
    return std::move(reading);
}

// A field's value trimmed of tabs and space separators. Spaces and tabs are taken off first; a
// value that then starts and ends in ASCII, as nearly all do, has no other separator at its ends.
std::string_view trimmedFieldValue(std::string_view raw) {
    const std::size_t first = raw.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    raw = raw.substr(first, raw.find_last_not_of(" \t") + 1 - first);
    if (static_cast<unsigned char>(raw.front()) < 0x80 && static_cast<unsigned char>(raw.back()) < 0x80) return raw;
    return trimmedHorizontalSpace(raw);
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A host and an optional port as RFC 9110 writes them in Host and in a target's authority: a
// name or an IPv4 address (unreserved characters, sub-delimiters and percent escapes) or an
// IPv6 address in brackets, then ":" and digits. An empty host names none.
bool isHostAndPort(std::string_view value) {
    std::string_view port;
    if (value.starts_with('[')) {
        const std::size_t close = value.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        if (value.substr(1, close - 1).find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos)
            return false;
        const std::string_view rest = value.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
        port = rest.empty() ? rest : rest.substr(1);
    } else {
        const std::size_t colon = value.find(':');
        const std::string_view host = value.substr(0, colon);
        if (host.empty()) return false;
        for (std::size_t i = 0; i < host.size(); ++i) {
            const char c = host[i];
            if (c == '%') {
                if (i + 2 >= host.size() || !isHexDigit(host[i + 1]) || !isHexDigit(host[i + 2])) return false;
                i += 2;
                continue;
            }
            const bool allowed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                 std::string_view("-._~!$&'()*+,;=").find(c) != std::string_view::npos;
            if (!allowed) return false;
        }
        port = colon == std::string_view::npos ? std::string_view() : value.substr(colon + 1);
    }
    return port.find_first_not_of("0123456789") == std::string_view::npos;
}

// The authority and the rest of an http or https target in absolute form; none for any other
// target, which is read as it stands.
struct AbsoluteTarget {
    std::string_view authority;
    std::string_view rest;  // from the path on: "/v1/health?x=1", "?x=1" or empty
};

std::optional<AbsoluteTarget> absoluteTarget(std::string_view target) {
    const auto scheme = urlScheme(target);
    if (!scheme || !isWebScheme(*scheme) || target.substr(scheme->size(), 3) != "://") return std::nullopt;
    const std::string_view afterScheme = target.substr(scheme->size() + 3);
    const std::size_t end = std::min(afterScheme.find_first_of("/?#"), afterScheme.size());
    return AbsoluteTarget{afterScheme.substr(0, end), afterScheme.substr(end)};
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
    // RFC 9112 asks a server to pass over an empty line before the request line, which some
    // clients send after a body; one is passed over, and a second is still malformed.
    if (head.starts_with("\r\n")) head.remove_prefix(2);
    // The lines are read where they stand, one after another, without a list of them.
    const std::size_t requestLineEnd = std::min(head.find("\r\n"), head.size());
    const std::string_view requestLine = head.substr(0, requestLineEnd);
    if (requestLine.empty()) return reading;
    if (holdsControlCharacter(requestLine)) return refused(reading, HTTPProblem::controlInRequestLine);
    std::array<std::string_view, 3> words;
    if (!threeWords(requestLine, words) || words[2].substr(0, 5) != "HTTP/") return reading;
    std::string_view version = words[2].substr(5);
    if (const HTTPProblem problem = versionProblem(version); problem != HTTPProblem::none)
        return refused(reading, problem);
    // A later minor version of HTTP/1 is read as the highest one served (RFC 9110 2.5).
    if (version != "1.0") version = "1.1";

    HTTPRequest& request = reading.request;
    request.method = std::string(words[0]);
    const std::string_view target = words[1];
    if (target.size() > kTargetLimit) return refused(reading, HTTPProblem::targetTooLong);
    // A fragment is the client's own and has no place in any target: taken into the path or the
    // query it would name what the client never asked for.
    if (target.find('#') != std::string_view::npos) return refused(reading, HTTPProblem::invalidTarget);
    const std::optional<AbsoluteTarget> absolute = absoluteTarget(target);
    if (absolute) {
        // User information has no place in an http target.
        if (!isHostAndPort(absolute->authority)) return refused(reading, HTTPProblem::invalidTarget);
        if (absolute->rest.empty() || absolute->rest.front() == '?')
            splitPathQuery("/" + std::string(absolute->rest), request);
        else
            splitPathQuery(absolute->rest, request);
    } else {
        splitPathQuery(target, request);
    }
    std::optional<std::string_view> length;
    bool transferCoded = false;
    bool authorized = false;
    bool hosted = false;
    bool moreLines = requestLineEnd < head.size();
    std::string_view rest = moreLines ? head.substr(requestLineEnd + 2) : std::string_view();
    while (moreLines) {
        const std::size_t lineEnd = rest.find("\r\n");
        const std::string_view line = rest.substr(0, lineEnd);
        moreLines = lineEnd != std::string_view::npos;
        if (moreLines) rest.remove_prefix(lineEnd + 2);
        if (line.empty()) continue;
        if (line.front() == ' ' || line.front() == '\t') return refused(reading, HTTPProblem::foldedLine);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return refused(reading, HTTPProblem::lineWithoutColon);
        const std::string_view rawName = line.substr(0, colon);
        if (rawName.empty()) return refused(reading, HTTPProblem::invalidHeaderName);
        if (rawName.back() == ' ' || rawName.back() == '\t') return refused(reading, HTTPProblem::spaceBeforeColon);
        for (const char c : rawName)
            if (!isTokenCharacter(c)) return refused(reading, HTTPProblem::invalidHeaderName);
        const std::string_view rawValue = line.substr(colon + 1);
        if (holdsControlCharacter(rawValue)) return refused(reading, HTTPProblem::controlInHeader);
        std::string name = asciiLowercased(rawName);
        const std::string_view value = trimmedFieldValue(rawValue);
        if (name == "content-length") {
            // Only spaces and tabs surround a length, as every other reader takes it.
            if (!isDigits(value) || trimmedBlanks(rawValue) != value)
                return refused(reading, HTTPProblem::lengthNotDigits);
            // The same length twice says one thing; two lengths leave the body's end in doubt.
            if (length && withoutLeadingZeros(value) != withoutLeadingZeros(*length))
                return refused(reading, HTTPProblem::differingLengths);
            length = value;
        }
        // Two credentials or two hosts leave in doubt which one a request is answered for.
        if (name == "authorization" && std::exchange(authorized, true))
            return refused(reading, HTTPProblem::repeatedAuthorization);
        if (name == "host" && std::exchange(hosted, true)) return refused(reading, HTTPProblem::repeatedHost);
        if (name == "host" && !isHostAndPort(value)) return refused(reading, HTTPProblem::invalidHost);
        if (name == "transfer-encoding") transferCoded = true;
        request.headers.insert_or_assign(std::move(name), std::string(value));
    }
    // HTTP/1.1 asks every request to name its host; HTTP/1.0 did not.
    if (!hosted && version == "1.1") return refused(reading, HTTPProblem::missingHost);
    // The host an absolute target names is the one the request is for, whatever Host says.
    if (absolute) request.headers.insert_or_assign("host", std::string(absolute->authority));

    // Only Content-Length frames a body here: a body in any transfer coding is not read.
    if (transferCoded && length) return refused(reading, HTTPProblem::lengthWithCoding);
    if (transferCoded) return refused(reading, HTTPProblem::codingWithoutLength);
    std::size_t bodyLength = 0;
    for (const char digit : length.value_or("")) {
        bodyLength = bodyLength * 10 + static_cast<std::size_t>(digit - '0');
        if (bodyLength > static_cast<std::size_t>(kBodyLimit)) {
            reading.kind = Kind::TooLarge;
            reading.problem = HTTPProblem::none;
            return reading;
        }
    }
    reading.kind = Kind::Complete;
    reading.problem = HTTPProblem::none;
    reading.bodyLength = bodyLength;
    const std::string* expect = request.header("expect");
    reading.expectsContinue = version == "1.1" && expect && asciiEqualsIgnoringCase(*expect, "100-continue");
    return reading;
}

HTTPParseResult HTTPParseResult::refused(HTTPProblem problem) { return {kindOf(problem), std::nullopt, problem}; }

HTTPParseResult HTTPRequestParser::parse(std::string_view data) {
    HTTPHeadScanner scanner(kHeadLimit);
    const HTTPHeadScanner::Scan scan = scanner.scan(data);
    if (scan.state == HTTPHeadScanner::Scan::State::refused) return HTTPParseResult::refused(scan.problem);
    if (scan.state == HTTPHeadScanner::Scan::State::more) return HTTPParseResult::incomplete();
    HTTPHead head = parseHead(data.substr(0, scan.headEnd));
    if (head.kind != HTTPParseResult::Kind::Complete) return {head.kind, std::nullopt, head.problem};
    std::string_view rest = data.substr(scan.headEnd + 4);
    if (rest.size() < head.bodyLength) return HTTPParseResult::incomplete();
    head.request.body = std::string(rest.substr(0, head.bodyLength));
    return HTTPParseResult::complete(std::move(head.request));
}

}  // namespace nimbril
