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

std::string withTarget(const std::string& target) { return "GET " + target + " HTTP/1.1\r\n\r\n"; }

TEST(HTTPRequestParser, SimpleRequestIsComplete) {
    HTTPRequest request = parsed("GET /x HTTP/1.1\r\n\r\n");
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
    const std::string request = "GET / HTTP/1.1\r\n";
    const Case cases[] = {
        {"16384 bytes without a blank line", std::string(16384, 'a'), Kind::Incomplete},
        {"16385 bytes without a blank line", std::string(16385, 'a'), Kind::Malformed},
        {"long head that holds its end", request + "X: " + std::string(20000, 'a') + "\r\n\r\n", Kind::Complete},
        {"empty line before the request line", "\r\n" + request + "\r\n", Kind::Malformed},
        {"lower-case method", "get / HTTP/1.0\r\n\r\n", Kind::Complete},
        {"lower-case protocol", "GET / http/1.1\r\n\r\n", Kind::Malformed},
        {"any protocol after HTTP/", "GET / HTTP/9\r\n\r\n", Kind::Complete},
        {"extra spaces between words", "  GET   /   HTTP/1.1  \r\n\r\n", Kind::Complete},
        {"space inside the target", "GET /a b HTTP/1.1\r\n\r\n", Kind::Malformed},
        {"tab is no separator", "GET\t/ HTTP/1.1\r\n\r\n", Kind::Malformed},
        {"two words", "GET /\r\n\r\n", Kind::Malformed},
        {"lone LF does not end the request line", "GET / HTTP/1.1\nHost: x\r\n\r\n", Kind::Malformed},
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
        "GET / HTTP/1.1\r\nHost:example\r\nX-Tag: a:b\r\nno colon here\r\n\tX-Dup : 1\r\nx-dup: 2 \r\n"
        "X-Wide:\xc2\xa0 v \xe3\x80\x80\r\n\r\n");
    EXPECT_EQ(request.headers.at("host"), "example");
    EXPECT_EQ(request.headers.at("x-tag"), "a:b");
    EXPECT_EQ(request.headers.at("x-dup"), "2");
    EXPECT_EQ(request.headers.at("x-wide"), "v");
    EXPECT_EQ(request.headers.size(), 4u);
}

TEST(HTTPRequestParser, BodyIsExactlyTheAnnouncedLength) {
    const std::string head = "POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\n";
    EXPECT_EQ(HTTPRequestParser::parse(head + "1234").kind, Kind::Incomplete);
    EXPECT_EQ(parsed(head + "123456789012").body, "1234567890");
}

TEST(HTTPRequestParser, ContentLengthReadings) {
    struct Case {
        const char* value;
        std::string body;
    };
    const Case cases[] = {
        {"+5", "12345"}, {"abc", ""},     {"99999999999999999999", ""},
        {"", ""},        {"5 ", "12345"},  // the value is trimmed before it is read
        {"0x5", ""},     {"-0", ""},
    };
    for (const Case& c : cases) {
        std::string bytes = std::string("POST / HTTP/1.1\r\nContent-Length: ") + c.value + "\r\n\r\n12345";
        EXPECT_EQ(parsed(bytes).body, c.body) << c.value;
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
    const std::string post = "POST /v1/vesks?from=x HTTP/1.1\r\nAuthorization: Bearer t\r\n";
    const std::vector<std::size_t> small = {1, 2, 3, 5, 64, 100000};
    const std::vector<std::size_t> coarse = {997, 4096, 100000};
    const Case cases[] = {
        {"a bare request", "GET /x HTTP/1.1\r\n\r\n", small},
        {"a body and bytes after it", post + "Content-Length: 5\r\n\r\n12345trailing", small},
        {"no length, bytes after the head", post + "\r\nignored", small},
        {"a length above the limit", post + "Content-Length: 1000001\r\n\r\n12345", small},
        {"a negative length", post + "Content-Length: -1\r\n\r\n", small},
        {"a head that is not UTF-8", post + "X: \xff\r\n\r\n", small},
        {"an empty line first", "\r\nGET / HTTP/1.1\r\n\r\n", small},
        {"a lone LF in the head", "GET / HTTP/1.1\n\n\r\n\r\n", small},
        {"the head at its limit", std::string(16381, 'a') + "\r\n\r\n", coarse},
        {"a head past its limit", std::string(16385, 'a') + "\r\n\r\n", coarse},
        {"a long head with its end", post + "X: " + std::string(20000, 'a') + "\r\n\r\n", coarse},
        {"many short header lines and a body",
         post +
             [] {
                 std::string lines;
                 for (int i = 0; i < 1700; ++i) lines += "X-" + std::to_string(i) + ": v\r\n";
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
