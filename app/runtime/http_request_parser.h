#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/runtime/http_problem.h"

namespace nimbril {

// One parsed HTTP/1.x request: what the local servers route on.
struct HTTPRequest {
    std::string method;                                       // as sent, case kept
    std::string path;                                         // target before "?", percent-decoded
    std::map<std::string, std::string, std::less<>> query;    // last value of each name wins
    std::map<std::string, std::string, std::less<>> headers;  // names trimmed and lower-cased
    std::string body;                                         // exactly Content-Length bytes

    const std::string* header(std::string_view name) const;
    const std::string* queryValue(std::string_view name) const;
    friend bool operator==(const HTTPRequest&, const HTTPRequest&) = default;
};

// The parser's answer for a buffer: a whole request, more bytes needed, or a refusal. A refused
// head says why in `problem`, whose phrase is the error reply's.
struct HTTPParseResult {
    enum class Kind { Complete, Incomplete, TooLarge, Malformed, LengthRequired, VersionNotSupported, TargetTooLong };
    Kind kind;
    std::optional<HTTPRequest> request;  // only when complete
    HTTPProblem problem = HTTPProblem::none;

    static HTTPParseResult complete(HTTPRequest request) { return {Kind::Complete, std::move(request), {}}; }
    static HTTPParseResult incomplete() { return {Kind::Incomplete, std::nullopt, {}}; }
    static HTTPParseResult tooLarge() { return {Kind::TooLarge, std::nullopt, {}}; }
    static HTTPParseResult malformed(HTTPProblem problem = HTTPProblem::malformed) {
        return {Kind::Malformed, std::nullopt, problem};
    }
    // A refused head, of the kind its problem calls for.
    static HTTPParseResult refused(HTTPProblem problem);
    friend bool operator==(const HTTPParseResult&, const HTTPParseResult&) = default;
};

// A request's head read on its own: the request without its body and the body's announced
// length, or why the head is refused.
struct HTTPHead {
    HTTPParseResult::Kind kind = HTTPParseResult::Kind::Malformed;  // anything but Incomplete
    HTTPProblem problem = HTTPProblem::malformed;                   // as HTTPParseResult's
    HTTPRequest request;                                            // its body empty
    std::size_t bodyLength = 0;
    // An HTTP/1.1 head with "Expect: 100-continue": its sender waits to be told to send the body
    // (HTTP/1.0 knows no such wait, so there the field means nothing).
    bool expectsContinue = false;
};

// A stateless parser of one request per connection, framed by Content-Length alone. Callers
// pass every byte received so far; nothing is kept between calls (HTTPRequestReader reads a
// request as it arrives without parsing its head again). The head is read as strictly as
// RFC 9112 asks of a server: whatever two readers could take for different requests (framing
// by Transfer-Encoding, differing or signed lengths, folded or odd header lines, lines not ended
// by CR LF, two Hosts or two Authorizations, a Host that names no host) is refused, never guessed
// at. A target in absolute form ("http://host:port/path") is read as its path, and the host it
// names is the request's host, in place of any Host field's. A target with a fragment ("#...")
// is refused: a client never sends one.
namespace HTTPRequestParser {

// A head longer than this (the bytes before its blank line) is refused as malformed, whether or
// not its end has come.
inline constexpr std::size_t kHeadLimit = 16384;
// An announced body longer than this is refused as too large (decimal, not 2^20).
inline constexpr long long kBodyLimit = 1000000;
// A request target longer than this is refused as too long (RFC 9112 asks a server to take
// request lines of 8000 bytes at least).
inline constexpr std::size_t kTargetLimit = 8192;

HTTPParseResult parse(std::string_view data);

// The head: every byte before the CR LF CR LF that ends it, as HTTPHeadScanner found it (its
// lines end in CR LF alone, and it is within the limit).
HTTPHead parseHead(std::string_view head);

// Percent-decoding: each "%" and two hex digits becomes that byte, and the result must be
// UTF-8. None when either fails.
std::optional<std::string> percentDecoded(std::string_view text);

}  // namespace HTTPRequestParser

}  // namespace nimbril
