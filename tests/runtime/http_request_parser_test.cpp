#include "app/runtime/http_request_parser.h"
#include "app/runtime/http_request_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {
namespace http_request_parser_test {

using Kind = HTTPParseResult::Kind;

HTTPRequest parsed(const std::string& bytes) {
    HTTPParseResult result = HTTPRequestParser::parse(bytes);
    EXPECT_EQ(result.kind, Kind::Complete) << bytes;
    return result.request.value_or(HTTPRequest{});
}

std::string withTarget(const std::string& target) { return "GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n"; }

// The phrase of a result's problem, as its error reply carries it.
std::string phraseOf(const HTTPParseResult& result) { return httpProblemPhrase(result.problem); }

// A whole request whose head (the bytes before its blank line) is `size` bytes long.
std::string headOf(std::size_t size) {
    const std::string start = "GET / HTTP/1.1\r\nHost: x\r\nX: ";
    return start + std::string(size - start.size(), 'a') + "\r\n\r\n";
}

// HTTP/1.0 needs no Host, so its shortest request has no header at all.
TEST(HTTPRequestParser, SimpleRequestIsComplete) {
    HTTPRequest request = parsed("GET /x HTTP/1.0\r\n\r\n");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/x");
    EXPECT_TRUE(request.query.empty());
    EXPECT_TRUE(request.headers.empty());
    EXPECT_TRUE(request.body.empty());
}

TEST(HTTPRequestParser, ResultsForRequestLinesAndHeads) {
    struct Case {
        const char* name;
        std::string bytes;
        Kind kind;
    };
    const std::string request = "GET / HTTP/1.1\r\nHost: x\r\n";
    const Case cases[] = {
        {"16384 bytes without a blank line", std::string(16384, 'a'), Kind::Incomplete},
        {"16385 bytes without a blank line", std::string(16385, 'a'), Kind::Malformed},
        // One empty line before the request line is passed over, as RFC 9112 asks; no more.
        {"an empty line before the request line", "\r\n" + request + "\r\n", Kind::Complete},
        {"two empty lines before the request line", "\r\n\r\n" + request + "\r\n", Kind::Malformed},
        {"an empty line of LF alone first", "\n" + request + "\r\n", Kind::Malformed},
        {"an empty line after a space", " \r\n" + request + "\r\n", Kind::Malformed},
        {"lower-case method", "get / HTTP/1.0\r\n\r\n", Kind::Complete},
        {"lower-case protocol", "GET / http/1.1\r\nHost: x\r\n\r\n", Kind::Malformed},
        {"HTTP/1.0", "GET / HTTP/1.0\r\n\r\n", Kind::Complete},
        {"a version number not served", "GET / HTTP/2.0\r\n\r\n", Kind::VersionNotSupported},
        {"no version after HTTP/", "GET / HTTP/\r\n\r\n", Kind::Malformed},
        {"text after the version", "GET / HTTP/1.1x\r\n\r\n", Kind::Malformed},
        {"extra spaces between words", "  GET   /   HTTP/1.1  \r\nHost: x\r\n\r\n", Kind::Complete},
        {"space inside the target", "GET /a b HTTP/1.1\r\nHost: x\r\n\r\n", Kind::Malformed},
        {"tab is no separator", "GET\t/ HTTP/1.1\r\nHost: x\r\n\r\n", Kind::Malformed},
        {"two words", "GET /\r\n\r\n", Kind::Malformed},
        {"lone LF after the request line", "GET / HTTP/1.1\nHost: x\r\n\r\n", Kind::Malformed},
        {"head not UTF-8", request + "X: \xff\r\n\r\n", Kind::Malformed},
        {"body may hold any bytes", request + "Content-Length: 2\r\n\r\n\xff\xfe", Kind::Complete},
        {"negative length", request + "Content-Length: -1\r\n\r\n", Kind::Malformed},
        {"length above the limit", request + "Content-Length: 1000001\r\n\r\n", Kind::TooLarge},
        {"length at the limit waits", request + "Content-Length: 1000000\r\n\r\n", Kind::Incomplete},
        {"short body", request + "Content-Length: 10\r\n\r\n1234", Kind::Incomplete},
        {"empty buffer", "", Kind::Incomplete},
    };
    for (const Case& c : cases) EXPECT_EQ(HTTPRequestParser::parse(c.bytes).kind, c.kind) << c.name;
}

TEST(HTTPRequestParser, MethodKeepsItsCase) { EXPECT_EQ(parsed("get / HTTP/1.0\r\n\r\n").method, "get"); }

TEST(HTTPRequestParser, HeadersAreTrimmedLowerCasedAndLastWins) {
    HTTPRequest request = parsed(
        "GET / HTTP/1.1\r\nHost:example\r\nX-Tag: a:b\r\nX-Dup:\t1\r\nx-dup: 2 \r\n"
        "X-Wide:\xc2\xa0 v \xe3\x80\x80\r\n\r\n");
    EXPECT_EQ(request.headers.at("host"), "example");
    EXPECT_EQ(request.headers.at("x-tag"), "a:b");
    EXPECT_EQ(request.headers.at("x-dup"), "2");
    EXPECT_EQ(request.headers.at("x-wide"), "v");
    EXPECT_EQ(request.headers.size(), 4u);
}

TEST(HTTPRequestParser, BodyIsExactlyTheAnnouncedLength) {
    const std::string head = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n";
    EXPECT_EQ(HTTPRequestParser::parse(head + "1234").kind, Kind::Incomplete);
    EXPECT_EQ(parsed(head + "123456789012").body, "1234567890");
}

// Only digits frame a body, and a length said twice must say the same: anything else could be
// read as another length by the next reader along.
TEST(HTTPRequestParser, ContentLengthReadings) {
    struct Case {
        std::string lengths;  // the Content-Length lines
        Kind kind;
        std::string body;
    };
    const Case cases[] = {
        {"Content-Length: 5\r\n", Kind::Complete, "12345"},
        {"Content-Length: 5 \r\n", Kind::Complete, "12345"},  // the value is trimmed before it is read
        {"Content-Length: 005\r\n", Kind::Complete, "12345"},
        {"Content-Length: 0\r\n", Kind::Complete, ""},
        {"Content-Length: 5\r\ncontent-length: 5\r\n", Kind::Complete, "12345"},
        {"Content-Length: 5\r\nContent-Length: 05\r\n", Kind::Complete, "12345"},
        {"Content-Length: 5\r\nContent-Length: 70\r\n", Kind::Malformed, ""},
        {"Content-Length: 0\r\nContent-Length: 5\r\n", Kind::Malformed, ""},
        {"Content-Length: +5\r\n", Kind::Malformed, ""},
        {"Content-Length: -0\r\n", Kind::Malformed, ""},
        {"Content-Length: abc\r\n", Kind::Malformed, ""},
        {"Content-Length: 0x5\r\n", Kind::Malformed, ""},
        {"Content-Length: 5, 5\r\n", Kind::Malformed, ""},
        {"Content-Length: 5 5\r\n", Kind::Malformed, ""},
        {"Content-Length:\r\n", Kind::Malformed, ""},
        {"Content-Length: \xd9\xa5\r\n", Kind::Malformed, ""},  // an Arabic-Indic five
        {"Content-Length: \xc2\xa0"
         "5\r\n",
         Kind::Malformed, ""},  // a no-break space before it
        {"Content-Length: 99999999999999999999\r\n", Kind::TooLarge, ""},
        {"Content-Length: 1000001\r\n", Kind::TooLarge, ""},
    };
    for (const Case& c : cases) {
        const std::string bytes = "POST / HTTP/1.1\r\nHost: x\r\n" + c.lengths + "\r\n12345";
        const HTTPParseResult result = HTTPRequestParser::parse(bytes);
        EXPECT_EQ(result.kind, c.kind) << c.lengths;
        if (c.kind == Kind::Complete && result.request) {
            EXPECT_EQ(result.request->body, c.body) << c.lengths;
        }
        if (c.kind == Kind::Malformed) {
            EXPECT_NE(result.problem, HTTPProblem::malformed) << c.lengths << ": a refusal that says why";
        }
    }
}

// What RFC 9112 has a server refuse rather than guess at, each with the reason its answer gives.
TEST(HTTPRequestParser, StrictHeadRefusals) {
    struct Case {
        const char* name;
        std::string lines;  // header lines after the request line
        Kind kind;
        std::string_view problem;
    };
    const Case cases[] = {
        {"white space before a colon", "Host : x\r\n", Kind::Malformed,
         "malformed request: white space before a header's colon"},
        {"a tab before a colon", "Content-Length\t: 5\r\n", Kind::Malformed,
         "malformed request: white space before a header's colon"},
        {"a folded line", "X-A: a\r\n b\r\n", Kind::Malformed, "malformed request: folded header line"},
        {"a line folded with a tab", "X-A: a\r\n\tb\r\n", Kind::Malformed, "malformed request: folded header line"},
        {"a header line without a colon", "no colon here\r\n", Kind::Malformed,
         "malformed request: header line without a colon"},
        {"an empty name", ": v\r\n", Kind::Malformed, "malformed request: invalid header name"},
        {"a name with a slash", "X/A: v\r\n", Kind::Malformed, "malformed request: invalid header name"},
        {"a NUL in a value", std::string("X-A: a") + '\0' + "b\r\n", Kind::Malformed,
         "malformed request: control character in a header"},
        {"a lone LF in a value", "X-A: a\nb\r\n", Kind::Malformed, "malformed request: LF without CR"},
        {"a lone CR in a value", "X-A: a\rb\r\n", Kind::Malformed, "malformed request: CR without LF"},
        {"DEL in a value", "X-A: a\x7f\r\n", Kind::Malformed, "malformed request: control character in a header"},
        {"an escape in a value", "X-A: \x1b[31m\r\n", Kind::Malformed,
         "malformed request: control character in a header"},
        {"a tab inside a value", "X-A: a\tb\r\n", Kind::Complete, ""},
        {"chunked", "Transfer-Encoding: chunked\r\n", Kind::LengthRequired, "send the body with Content-Length"},
        {"another coding", "Transfer-Encoding: gzip\r\n", Kind::LengthRequired, "send the body with Content-Length"},
        {"a length with a coding", "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", Kind::Malformed,
         "malformed request: Content-Length together with Transfer-Encoding"},
        {"a coding with a length", "transfer-encoding: chunked\r\ncontent-length: 5\r\n", Kind::Malformed,
         "malformed request: Content-Length together with Transfer-Encoding"},
        {"differing lengths", "Content-Length: 5\r\nContent-Length: 70\r\n", Kind::Malformed,
         "malformed request: differing Content-Length values"},
        {"a signed length", "Content-Length: +66\r\n", Kind::Malformed,
         "malformed request: Content-Length must be digits alone"},
    };
    for (const Case& c : cases) {
        const HTTPParseResult result =
            HTTPRequestParser::parse("POST / HTTP/1.1\r\nHost: x\r\n" + c.lines + "\r\n12345");
        EXPECT_EQ(result.kind, c.kind) << c.name;
        EXPECT_EQ(phraseOf(result), c.problem) << c.name;
    }
    const HTTPParseResult controlInTarget = HTTPRequestParser::parse("GET /a\x01b HTTP/1.1\r\n\r\n");
    EXPECT_EQ(controlInTarget.kind, Kind::Malformed);
    EXPECT_EQ(phraseOf(controlInTarget), "malformed request: control character in the request line");
    EXPECT_EQ(phraseOf(HTTPRequestParser::parse("GET / HTTP/2.0\r\n\r\n")), "http version not supported");
}

// The rest of what RFC 9112 has a server refuse: a request's credentials and host said once, a
// version of one digit, a dot and one digit, lines ended by CR LF, and the head's limit on every
// head, its end come or not. Each refusal beside the nearest request it must keep.
TEST(HTTPRequestParser, HeadRulesOfRFC9112) {
    struct Case {
        const char* name;
        std::string bytes;
        Kind kind;
        std::string_view problem;
    };
    const std::string get11 = "GET / HTTP/1.1\r\n";
    const std::string host = "Host: 127.0.0.1\r\n";
    const Case cases[] = {
        {"one Authorization", get11 + host + "Authorization: Bearer a\r\n\r\n", Kind::Complete, ""},
        {"two Authorizations", get11 + host + "Authorization: Bearer a\r\nAuthorization: Bearer b\r\n\r\n",
         Kind::Malformed, "malformed request: more than one Authorization header"},
        {"two Authorizations that agree", get11 + host + "authorization: Bearer a\r\nAuthorization: Bearer a\r\n\r\n",
         Kind::Malformed, "malformed request: more than one Authorization header"},
        {"a Host in HTTP/1.1", get11 + host + "\r\n", Kind::Complete, ""},
        {"an empty Host in HTTP/1.1", get11 + "Host:\r\n\r\n", Kind::Malformed,
         "malformed request: invalid Host header"},
        {"no Host in HTTP/1.1", get11 + "X-A: a\r\n\r\n", Kind::Malformed, "malformed request: no Host header"},
        {"two Hosts in HTTP/1.1", get11 + host + "host: 127.0.0.1\r\n\r\n", Kind::Malformed,
         "malformed request: more than one Host header"},
        {"no Host in HTTP/1.0", "GET / HTTP/1.0\r\n\r\n", Kind::Complete, ""},
        {"two Hosts in HTTP/1.0", "GET / HTTP/1.0\r\n" + host + host + "\r\n", Kind::Malformed,
         "malformed request: more than one Host header"},
        {"HTTP/9", "GET / HTTP/9\r\n\r\n", Kind::Malformed, "malformed request: invalid HTTP version"},
        {"HTTP/1..1", "GET / HTTP/1..1\r\n\r\n", Kind::Malformed, "malformed request: invalid HTTP version"},
        {"HTTP/1.10", "GET / HTTP/1.10\r\n\r\n", Kind::Malformed, "malformed request: invalid HTTP version"},
        {"HTTP/11.1", "GET / HTTP/11.1\r\n\r\n", Kind::Malformed, "malformed request: invalid HTTP version"},
        {"HTTP/2.0", "GET / HTTP/2.0\r\n\r\n", Kind::VersionNotSupported, "http version not supported"},
        {"HTTP/0.9", "GET / HTTP/0.9\r\n\r\n", Kind::VersionNotSupported, "http version not supported"},
        // A later HTTP/1 is answered as 1.1, and asked what 1.1 asks.
        {"HTTP/1.2", "GET / HTTP/1.2\r\n" + host + "\r\n", Kind::Complete, ""},
        {"HTTP/1.9", "GET / HTTP/1.9\r\n" + host + "\r\n", Kind::Complete, ""},
        {"HTTP/1.2 without a Host", "GET / HTTP/1.2\r\n\r\n", Kind::Malformed, "malformed request: no Host header"},
        {"HTTP/3.0", "GET / HTTP/3.0\r\n\r\n", Kind::VersionNotSupported, "http version not supported"},
        // Refused at the first bare LF, never left waiting for a CR LF CR LF that will not come.
        {"lines ended in LF", "GET / HTTP/1.0\nHost: x\n\n", Kind::Malformed, "malformed request: LF without CR"},
        {"the head ended in LF LF", get11 + host + "\n", Kind::Malformed, "malformed request: LF without CR"},
        {"a bare LF first", "\n", Kind::Malformed, "malformed request: LF without CR"},
        {"a CR without its LF", "GET / HTTP/1.0\r\r\n\r\n", Kind::Malformed, "malformed request: CR without LF"},
        {"a CR that may yet be followed by LF", get11 + host + "\r", Kind::Incomplete, ""},
        {"a head of 16384 bytes", headOf(16384), Kind::Complete, ""},
        {"a head of 16385 bytes", headOf(16385), Kind::Malformed, "malformed request"},
        {"a 40,000-byte head that ends in one read", headOf(40000), Kind::Malformed, "malformed request"},
        {"16384 head bytes and the start of the end", headOf(16384).substr(0, 16387), Kind::Incomplete, ""},
        {"16385 head bytes and the start of the end", headOf(16385).substr(0, 16388), Kind::Malformed,
         "malformed request"},
    };
    for (const Case& c : cases) {
        const HTTPParseResult result = HTTPRequestParser::parse(c.bytes);
        EXPECT_EQ(result.kind, c.kind) << c.name;
        EXPECT_EQ(phraseOf(result), c.problem) << c.name;
    }
    // Thousands of fields past the limit are refused before any is read.
    std::string fields = get11 + host;
    while (fields.size() < 80000) fields += "X-" + std::to_string(fields.size()) + ": v\r\n";
    EXPECT_EQ(HTTPRequestParser::parse(fields + "\r\n").problem, HTTPProblem::headTooLarge);
}

// A target in absolute form is read as its path, and the host it names is the request's; each
// refusal stands beside the nearest request it must keep.
TEST(HTTPRequestParser, AbsoluteTargetsAreReadAsTheirPath) {
    struct Case {
        const char* name;
        std::string line;  // the request line
        std::string host;  // the Host line, if any
        Kind kind;
        std::string_view problem;
        std::string path;
        std::string requestHost;  // the host the request is for
        std::string query;        // "name=value" of its one parameter, if any
    };
    const std::string host = "Host: 127.0.0.1:47811\r\n";
    const Case cases[] = {
        {"origin form", "GET /v1/health HTTP/1.1", host, Kind::Complete, "", "/v1/health", "127.0.0.1:47811", ""},
        {"absolute form", "GET http://127.0.0.1:47811/v1/health HTTP/1.1", host, Kind::Complete, "", "/v1/health",
         "127.0.0.1:47811", ""},
        {"https and a query", "POST https://127.0.0.1:47811/v1/vesks?from=ci HTTP/1.1", host, Kind::Complete, "",
         "/v1/vesks", "127.0.0.1:47811", "from=ci"},
        {"the scheme in capitals", "GET HTTP://127.0.0.1:47811/v1/health HTTP/1.1", host, Kind::Complete, "",
         "/v1/health", "127.0.0.1:47811", ""},
        {"no path", "GET http://127.0.0.1:47811 HTTP/1.1", host, Kind::Complete, "", "/", "127.0.0.1:47811", ""},
        {"a query and no path", "GET http://127.0.0.1:47811?from=ci HTTP/1.1", host, Kind::Complete, "", "/",
         "127.0.0.1:47811", "from=ci"},
        {"a percent-encoded path", "GET http://127.0.0.1/a%20b HTTP/1.1", host, Kind::Complete, "", "/a b", "127.0.0.1",
         ""},
        {"an IPv6 host", "GET http://[::1]:47811/v1/health HTTP/1.1", "Host: [::1]:47811\r\n", Kind::Complete, "",
         "/v1/health", "[::1]:47811", ""},
        {"the target's host wins over Host's", "GET http://localhost:47811/v1/health HTTP/1.1", host, Kind::Complete,
         "", "/v1/health", "localhost:47811", ""},
        {"HTTP/1.0 without a Host", "GET http://127.0.0.1:47811/v1/health HTTP/1.0", "", Kind::Complete, "",
         "/v1/health", "127.0.0.1:47811", ""},
        {"HTTP/1.1 without a Host", "GET http://127.0.0.1:47811/v1/health HTTP/1.1", "", Kind::Malformed,
         "malformed request: no Host header", "", "", ""},
        {"user information", "GET http://user@127.0.0.1:47811/v1/health HTTP/1.1", host, Kind::Malformed,
         "malformed request: invalid request target", "", "", ""},
        {"no host", "GET http:///v1/health HTTP/1.1", host, Kind::Malformed,
         "malformed request: invalid request target", "", "", ""},
        {"a port that is no number", "GET http://127.0.0.1:47x11/v1/health HTTP/1.1", host, Kind::Malformed,
         "malformed request: invalid request target", "", "", ""},
        {"a fragment", "GET http://127.0.0.1#top HTTP/1.1", host, Kind::Malformed,
         "malformed request: invalid request target", "", "", ""},
        // Only http and https are read for a host: another scheme is a target as it stands.
        {"another scheme", "GET ftp://127.0.0.1/v1/health HTTP/1.1", host, Kind::Complete, "",
         "ftp://127.0.0.1/v1/health", "127.0.0.1:47811", ""},
    };
    for (const Case& c : cases) {
        const HTTPParseResult result = HTTPRequestParser::parse(c.line + "\r\n" + c.host + "\r\n");
        EXPECT_EQ(result.kind, c.kind) << c.name;
        EXPECT_EQ(phraseOf(result), c.problem) << c.name;
        if (!result.request) continue;
        EXPECT_EQ(result.request->path, c.path) << c.name;
        EXPECT_EQ(*result.request->header("host"), c.requestHost) << c.name;
        std::string query;
        for (const auto& [name, value] : result.request->query) query += name + "=" + value;
        EXPECT_EQ(query, c.query) << c.name;
    }
}

// A fragment has no place in any target, wherever it stands; its mark percent-encoded is a
// character of the path or the query like any other.
TEST(HTTPRequestParser, ATargetWithAFragmentIsRefused) {
    struct Case {
        const char* target;
        Kind kind;
        const char* path;
    };
    const Case cases[] = {
        {"/v1/health#x", Kind::Malformed, ""},
        {"/v1/health#", Kind::Malformed, ""},
        {"#", Kind::Malformed, ""},
        {"/v1/vesks?from=ci#top", Kind::Malformed, ""},
        {"http://127.0.0.1:47811/v1/health#x", Kind::Malformed, ""},
        {"http://127.0.0.1:47811/v1/health?a=1#x", Kind::Malformed, ""},
        {"ftp://127.0.0.1/x#y", Kind::Malformed, ""},
        {"/v1/health", Kind::Complete, "/v1/health"},
        {"/v1/health%23x", Kind::Complete, "/v1/health#x"},
        {"http://127.0.0.1:47811/v1/health%23x", Kind::Complete, "/v1/health#x"},
    };
    for (const Case& c : cases) {
        const HTTPParseResult result = HTTPRequestParser::parse(withTarget(c.target));
        EXPECT_EQ(result.kind, c.kind) << c.target;
        if (c.kind == Kind::Malformed) {
            EXPECT_EQ(phraseOf(result), "malformed request: invalid request target") << c.target;
        } else if (result.request) {
            EXPECT_EQ(result.request->path, c.path) << c.target;
        }
    }
    EXPECT_EQ(parsed(withTarget("/v1/vesks?from=a%23b")).query.at("from"), "a#b");
}

TEST(HTTPRequestParser, AHostMustNameAHost) {
    struct Case {
        const char* host;
        bool kept;
    };
    const Case cases[] = {
        {"127.0.0.1", true},      {"127.0.0.1:47811", true},
        {"localhost", true},      {"[::1]:47811", true},
        {"[::1]", true},          {"example.com:", true},
        {"a%41b", true},          {"", false},
        {"a b c", false},         {"127.0.0.1:47x11", false},
        {":47811", false},        {"[::1", false},
        {"[::1]x", false},        {"[]", false},
        {"user@host", false},     {"a/b", false},
        {"a%4", false},           {"a\"b", false},
        {"127.0.0.1:1:2", false},
    };
    for (const Case& c : cases) {
        for (const char* version : {"1.1", "1.0"}) {
            const HTTPParseResult result = HTTPRequestParser::parse("GET /v1/health HTTP/" + std::string(version) +
                                                                    "\r\nHost: " + c.host + "\r\n\r\n");
            EXPECT_EQ(result.kind, c.kept ? Kind::Complete : Kind::Malformed) << c.host << " " << version;
            EXPECT_EQ(phraseOf(result), c.kept ? "" : "malformed request: invalid Host header") << c.host;
        }
    }
}

// A target longer than its limit is refused as too long, also when the request line runs past
// the head's limit before it ends; a head too long elsewhere stays malformed.
TEST(HTTPRequestParser, ATargetOverItsLimitIsTooLong) {
    struct Case {
        const char* name;
        std::string bytes;
        Kind kind;
        std::string_view problem;
    };
    const auto target = [](std::size_t size) { return "/" + std::string(size - 1, 'a'); };
    const std::size_t limit = HTTPRequestParser::kTargetLimit;
    const Case cases[] = {
        {"a target at the limit", withTarget(target(limit)), Kind::Complete, ""},
        {"a target a byte over", withTarget(target(limit + 1)), Kind::TargetTooLong, "request target too long"},
        {"an absolute target a byte over", withTarget("http://h" + target(limit - 7)), Kind::TargetTooLong,
         "request target too long"},
        {"a request line past the head's limit", "GET " + target(20000), Kind::TargetTooLong,
         "request target too long"},
        {"a request line at the head's limit, not ended", "GET " + target(16380), Kind::Incomplete, ""},
        {"a method past the head's limit", std::string(20000, 'G'), Kind::Malformed, "malformed request"},
        {"a long header past the head's limit", "GET / HTTP/1.1\r\nX: " + std::string(20000, 'a'), Kind::Malformed,
         "malformed request"},
    };
    for (const Case& c : cases) {
        const HTTPParseResult result = HTTPRequestParser::parse(c.bytes);
        EXPECT_EQ(result.kind, c.kind) << c.name;
        EXPECT_EQ(phraseOf(result), c.problem) << c.name;
    }
}

TEST(HTTPRequestParser, AHeadSaysWhetherItsSenderWaitsToSendTheBody) {
    struct Case {
        const char* name;
        std::string head;
        bool waits;
    };
    const std::string post = "POST /v1/vesks HTTP/1.1\r\nHost: x\r\nContent-Length: 5";
    const Case cases[] = {
        {"100-continue", post + "\r\nExpect: 100-continue", true},
        {"in any case", post + "\r\nexpect: 100-Continue", true},
        {"no Expect", post, false},
        {"another expectation", post + "\r\nExpect: 200-ok", false},
        {"HTTP/1.0", "POST /v1/vesks HTTP/1.0\r\nContent-Length: 5\r\nExpect: 100-continue", false},
        {"HTTP/1.2, read as 1.1", "POST /v1/vesks HTTP/1.2\r\nHost: x\r\nContent-Length: 5\r\nExpect: 100-continue",
         true},
    };
    for (const Case& c : cases) {
        const HTTPHead head = HTTPRequestParser::parseHead(c.head);
        EXPECT_EQ(head.kind, Kind::Complete) << c.name;
        EXPECT_EQ(head.expectsContinue, c.waits) << c.name;
    }
}

// An empty line first is passed over and the request read as it would be without it: its
// target, and a request line past the head's limit is a target too long as it is without it.
TEST(HTTPRequestParser, AnEmptyLineFirstChangesNothingElse) {
    const HTTPRequest request = parsed("\r\nPOST /v1/vesks?from=ci HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nab");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1/vesks");
    EXPECT_EQ(request.body, "ab");
    for (const std::string first : {"", "\r\n"}) {
        const HTTPParseResult longLine = HTTPRequestParser::parse(first + "GET /" + std::string(20000, 'a'));
        EXPECT_EQ(longLine.kind, Kind::TargetTooLong) << first.size();
    }
}

// Whether a request is a HEAD is known from its first word, before its head is whole or valid,
// however the reads split it; only the method HEAD itself, in its case, is one.
TEST(HTTPRequestReader, KnowsAHeadRequestFromItsFirstWord) {
    struct Case {
        const char* name;
        std::string bytes;
        bool isHead;
        Kind kind;  // after every byte
    };
    const std::string host = "Host: 127.0.0.1\r\n";
    std::string manyFields;
    for (int i = 0; i < 10000; ++i) manyFields += "X-" + std::to_string(i) + ": v\r\n";
    const Case cases[] = {
        {"a fragment", "HEAD /v1/health#x HTTP/1.1\r\n" + host + "\r\n", true, Kind::Malformed},
        {"no Host", "HEAD /v1/health HTTP/1.1\r\n\r\n", true, Kind::Malformed},
        {"a folded line", "HEAD /v1/health HTTP/1.1\r\n" + host + "X: a\r\n b\r\n\r\n", true, Kind::Malformed},
        {"a body too large", "HEAD /v1/health HTTP/1.1\r\n" + host + "Content-Length: 100000000\r\n\r\n", true,
         Kind::TooLarge},
        {"a long target", "HEAD /" + std::string(9000, 'a') + " HTTP/1.1\r\n" + host + "\r\n", true,
         Kind::TargetTooLong},
        {"a request line that never ends", "HEAD /" + std::string(20000, 'a'), true, Kind::TargetTooLong},
        {"HTTP/2.0", "HEAD /v1/health HTTP/2.0\r\n" + host + "\r\n", true, Kind::VersionNotSupported},
        {"a bare LF", "HEAD /v1/health HTTP/1.1\n", true, Kind::Malformed},
        {"a bare CR", "HEAD /v1/health HTTP/1.1\r" + host, true, Kind::Malformed},
        {"a NUL", "HEAD /v1/health HTTP/1.1\r\n" + host + "X: a" + std::string(1, '\0') + "\r\n\r\n", true,
         Kind::Malformed},
        {"ten thousand fields", "HEAD /v1/health HTTP/1.1\r\n" + host + manyFields + "\r\n", true, Kind::Malformed},
        {"only its first word yet", "HEAD ", true, Kind::Incomplete},
        {"spaces and an empty line first", "\r\n  HEAD /v1/health HTTP/1.1\r\n" + host + "\r\n", true, Kind::Complete},
        {"a whole HEAD", "HEAD /v1/health HTTP/1.1\r\n" + host + "\r\n", true, Kind::Complete},
        {"GET", "GET /v1/health#x HTTP/1.1\r\n" + host + "\r\n", false, Kind::Malformed},
        {"a method in lower case", "head /v1/health#x HTTP/1.1\r\n" + host + "\r\n", false, Kind::Malformed},
        {"a longer method", "HEADS /v1/health#x HTTP/1.1\r\n" + host + "\r\n", false, Kind::Malformed},
        {"its first word not ended yet", "HEAD", false, Kind::Incomplete},
        {"two empty lines first", "\r\n\r\nHEAD /v1/health HTTP/1.1\r\n" + host + "\r\n", false, Kind::Malformed},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{100000}}) {
            HTTPRequestReader reader;
            Kind kind = Kind::Incomplete;
            for (std::size_t at = 0; at < c.bytes.size() && kind == Kind::Incomplete; at += piece)
                kind = reader.add(std::string_view(c.bytes).substr(at, piece)).kind;
            EXPECT_EQ(kind, c.kind) << c.name << ", pieces of " << piece;
            EXPECT_EQ(reader.askedForHead(), c.isHead) << c.name << ", pieces of " << piece;
        }
    }
}

// The head's limit holds however the reads split it: a head that passes it in the read that
// also brings its end is refused as one that passes it in a read of its own.
TEST(HTTPRequestReader, TheHeadLimitHoldsWhateverTheReadsBring) {
    struct Case {
        const char* name;
        std::size_t headSize;
        std::vector<std::size_t> reads;  // the bytes of each read; the last takes the rest
        Kind kind;
    };
    const Case cases[] = {
        {"16 KB, then 64 KB that end the head", 80000, {16000, 65536}, Kind::Malformed},
        {"40,000 bytes in one read", 40000, {100000}, Kind::Malformed},
        {"the limit less its end, then the end", 16384, {16384, 4}, Kind::Complete},
        {"the limit in one read", 16384, {100000}, Kind::Complete},
        {"a byte over the limit, in two reads", 16385, {16384, 5}, Kind::Malformed},
        {"a byte over the limit, in one read", 16385, {100000}, Kind::Malformed},
    };
    for (const Case& c : cases) {
        const std::string bytes = headOf(c.headSize);
        HTTPRequestReader reader;
        HTTPParseResult result = HTTPParseResult::incomplete();
        std::size_t at = 0;
        for (const std::size_t read : c.reads) {
            const std::size_t size = std::min(read, bytes.size() - at);
            result = reader.add(std::string_view(bytes).substr(at, size));
            at += size;
        }
        EXPECT_EQ(at, bytes.size()) << c.name;
        EXPECT_EQ(result.kind, c.kind) << c.name;
        if (c.kind == Kind::Malformed) {
            EXPECT_EQ(result.problem, HTTPProblem::headTooLarge) << c.name;
        }
    }
}

TEST(HTTPRequestParser, QueryDecoding) {
    struct Case {
        const char* target;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"/?a=1&a=2", "a", "2"},     {"/?a", "a", ""},
        {"/?a=b=c", "a", "b=c"},     {"/?=b", "b", ""},
        {"/?==b=c", "b", "c"},       {"/?q=a+b%2Bc", "q", "a b+c"},
        {"/?a+b=1", "a+b", "1"},     {"/?x=%ZZ", "x", "%ZZ"},
        {"/?x=a+%ZZ", "x", "a %ZZ"}, {"/?x=%C3%A9", "x", "\xc3\xa9"},
        {"/?x=%C3", "x", "%C3"},  // decodes to a broken UTF-8 sequence: the raw text stands
        {"/?a=1&&b=2", "b", "2"},    {"/?a=1?b", "a", "1?b"},
        {"?k=v", "k", "v"},          {"/?from=%20%20Claude%20%20Code%20", "from", "  Claude  Code "},
    };
    for (const Case& c : cases) {
        HTTPRequest request = parsed(withTarget(c.target));
        ASSERT_NE(request.queryValue(c.name), nullptr) << c.target;
        EXPECT_EQ(*request.queryValue(c.name), c.value) << c.target;
    }
    EXPECT_TRUE(parsed(withTarget("/?===")).query.empty());
    EXPECT_TRUE(parsed(withTarget("/x?")).query.empty());
    EXPECT_EQ(parsed(withTarget("/x?")).path, "/x");
}

TEST(HTTPRequestParser, PathDecoding) {
    struct Case {
        const char* target;
        const char* path;
    };
    const Case cases[] = {
        {"/a%20b", "/a b"}, {"/a%2", "/a%2"},
        {"/a+b", "/a+b"},   {"?k=v", ""},
        {"/a%2fb", "/a/b"}, {"/%E2%82%AC", "/\xe2\x82\xac"},
        {"/%ff", "/%ff"},   {"/v1/vesks/x?y", "/v1/vesks/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(parsed(withTarget(c.target)).path, c.path) << c.target;
}

// Fed in pieces, the reader gives after each piece what the parser gives for every byte so far,
// up to the first final result.
TEST(HTTPRequestReader, GivesTheParsersResultAfterEveryPiece) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::size_t> pieces;
    };
    const std::string post = "POST /v1/vesks?from=x HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer t\r\n";
    const std::vector<std::size_t> small = {1, 2, 3, 5, 64, 100000};
    const std::vector<std::size_t> coarse = {997, 4096, 100000};
    const Case cases[] = {
        {"a bare request", "GET /x HTTP/1.0\r\n\r\n", small},
        {"a request with its host", "GET /x HTTP/1.1\r\nHost: x\r\n\r\n", small},
        {"no host in HTTP/1.1", "GET /x HTTP/1.1\r\n\r\n", small},
        {"two authorizations", post + "Authorization: Bearer u\r\n\r\n", small},
        {"lines ended in LF alone", "GET / HTTP/1.0\nHost: x\n\n", small},
        {"a CR alone", "GET / HTTP/1.0\r\rHost: x\r\n\r\n", small},
        {"a body and bytes after it", post + "Content-Length: 5\r\n\r\n12345trailing", small},
        {"no length, bytes after the head", post + "\r\nignored", small},
        {"a length above the limit", post + "Content-Length: 1000001\r\n\r\n12345", small},
        {"a negative length", post + "Content-Length: -1\r\n\r\n", small},
        {"differing lengths", post + "Content-Length: 5\r\nContent-Length: 70\r\n\r\n12345", small},
        {"a chunked body", post + "Transfer-Encoding: chunked\r\n\r\n5\r\n12345\r\n0\r\n\r\n", small},
        {"a version not served", "GET / HTTP/2.0\r\n\r\n", small},
        {"a folded line", post + "X-A: a\r\n b\r\nContent-Length: 1\r\n\r\n1", small},
        {"a head that is not UTF-8", post + "X: \xff\r\n\r\n", small},
        {"an empty line first", "\r\nGET / HTTP/1.1\r\n\r\n", small},
        {"a lone LF in the head", "GET / HTTP/1.1\n\n\r\n\r\n", small},
        {"the head at its limit", std::string(16381, 'a') + "\r\n\r\n", coarse},
        {"a head past its limit", std::string(16385, 'a') + "\r\n\r\n", coarse},
        {"a long head with its end", post + "X: " + std::string(20000, 'a') + "\r\n\r\n", coarse},
        {"a head of the limit", headOf(HTTPRequestParser::kHeadLimit), {997, 16383, 16384, 16385, 16388}},
        {"a head a byte over the limit", headOf(HTTPRequestParser::kHeadLimit + 1), {997, 16384, 16385, 16389}},
        {"a target over its limit", withTarget("/" + std::string(HTTPRequestParser::kTargetLimit, 'a')), coarse},
        {"a request line that never ends", "GET /" + std::string(20000, 'a'), coarse},
        {"an absolute target", "GET http://127.0.0.1:1/v1/health HTTP/1.1\r\nHost: x\r\n\r\n", small},
        {"an empty Host", "GET / HTTP/1.1\r\nHost: \r\n\r\n", small},
        {"many short header lines and a body",
         post +
             [] {
                 std::string lines;
                 for (int i = 0; i < 1400; ++i) lines += "X-" + std::to_string(i) + ": v\r\n";
                 return lines;
             }() +
             "Content-Length: 3000\r\n\r\n" + std::string(3000, 'b'),
         coarse},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : c.pieces) {
            HTTPRequestReader reader;
            for (std::size_t at = 0; at < c.bytes.size(); at += piece) {
                const std::size_t end = std::min(at + piece, c.bytes.size());
                const HTTPParseResult expected = HTTPRequestParser::parse(std::string_view(c.bytes).substr(0, end));
                ASSERT_TRUE(reader.add(std::string_view(c.bytes).substr(at, end - at)) == expected)
                    << c.name << ", pieces of " << piece << ", after " << end << " bytes";
                if (expected.kind != Kind::Incomplete) {
                    EXPECT_TRUE(reader.add("more") == expected) << c.name << ": a final result stays";
                    break;
                }
            }
        }
    }
}

}  // namespace http_request_parser_test
}  // namespace nimbril
