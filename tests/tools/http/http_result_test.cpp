#include "app/tools/http/http_result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/wall_clock.h"

namespace nimbril {
namespace http_result_test {

ToolBlock status(std::string text, Tone tone) { return ToolBlock::status(std::move(text), tone); }
ToolBlock text(std::string line) { return {ToolBlock::Text{std::move(line)}}; }
ToolBlock code(std::string body, std::optional<std::string> language) {
    return {ToolBlock::Code{std::move(body), std::move(language)}};
}
ToolBlock heading(std::string line) { return {ToolBlock::Heading{std::move(line)}}; }
ToolBlock table(std::vector<std::pair<std::string, std::string>> rows) {
    std::vector<ToolPair> pairs;
    for (auto& [name, value] : rows) pairs.push_back(ToolPair{name, value, std::nullopt, std::nullopt});
    return {ToolBlock::CodeTable{std::move(pairs)}};
}

class HTTPResultTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US"); }
    testing::PinnedLocale locale{"en_US", "UTC"};
};

TEST_F(HTTPResultTest, KnowsFortyThreeReasons) {
    const int known[] = {100, 101, 200, 201, 202, 203, 204, 206, 301, 302, 303, 304, 307, 308, 400,
                         401, 402, 403, 404, 405, 406, 408, 409, 410, 411, 412, 413, 414, 415, 418,
                         422, 425, 426, 428, 429, 431, 451, 500, 501, 502, 503, 504, 505};
    EXPECT_EQ(std::size(known), 43u);
    int counted = 0;
    for (int code = 0; code < 1000; ++code) counted += HTTPResult::reason(code).has_value();
    EXPECT_EQ(counted, 43);
    for (const int code : known) EXPECT_TRUE(HTTPResult::reason(code)) << code;
    struct Case {
        int status;
        std::optional<std::string_view> reason;
    };
    const Case cases[] = {
        {200, "OK"},
        {203, "Non-Authoritative Information"},
        {302, "Found"},
        {413, "Content Too Large"},
        {418, "I’m a Teapot"},
        {422, "Unprocessable Content"},
        {425, "Too Early"},
        {431, "Request Header Fields Too Large"},
        {451, "Unavailable For Legal Reasons"},
        {505, "HTTP Version Not Supported"},
        {102, std::nullopt},
        {205, std::nullopt},
        {299, std::nullopt},
        {407, std::nullopt},
        {511, std::nullopt},
        {600, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HTTPResult::reason(c.status), c.reason) << c.status;
}

TEST_F(HTTPResultTest, WritesDurations) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {0.4999, "500 ms"}, {0.0004, "0 ms"}, {0.0005, "1 ms"},    {0.143, "143 ms"},
        {1, "1.00 s"},      {1.5, "1.50 s"},  {61.237, "61.24 s"}, {-1, "0 ms"},
    };
    for (const Case& c : cases) EXPECT_EQ(HTTPResult::duration(c.seconds), c.text) << c.seconds;
}

TEST_F(HTTPResultTest, ShowsAJSONAnswerAtAGlance) {
    const std::string body = R"({"id":1,"tags":["a"]})";
    const auto answer = HTTPResult::blocks(
        200, {{"Content-Type", "application/json"}, {"Set-Cookie", "a=1"}, {"Date", "today"}, {"set-cookie", "b=2"}},
        body, false, 0.143, "https://api.example.com/users", std::string("https://api.example.com/users"));
    const std::vector<ToolBlock> expected{
        status("200 OK · 143 ms · 21 bytes", Tone::Positive),
        code("{\n  \"id\": 1,\n  \"tags\": [\n    \"a\"\n  ]\n}", "json"),
        heading("4 headers"),
        table({{"content-type", "application/json"}, {"date", "today"}, {"set-cookie", "a=1"}, {"set-cookie", "b=2"}}),
    };
    EXPECT_EQ(answer, expected);
}

TEST_F(HTTPResultTest, StatusLinesTakeTheToneOfTheirClass) {
    struct Case {
        int status;
        const char* line;
        Tone tone;
    };
    const Case cases[] = {
        {299, "299 · 1.00 s · Zero KB", Tone::Positive},
        {302, "302 Found · 1.00 s · Zero KB", Tone::Neutral},
        {418, "418 I’m a Teapot · 1.00 s · Zero KB", Tone::Warning},
        {451, "451 Unavailable For Legal Reasons · 1.00 s · Zero KB", Tone::Warning},
        {503, "503 Service Unavailable · 1.00 s · Zero KB", Tone::Critical},
        {600, "600 · 1.00 s · Zero KB", Tone::Neutral},
        {101, "101 Switching Protocols · 1.00 s · Zero KB", Tone::Neutral},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HTTPResult::blocks(c.status, {}, "", false, 1, "https://h/", std::nullopt).front(),
                  status(c.line, c.tone))
            << c.status;
}

TEST_F(HTTPResultTest, ShowsBodiesTheMostUsefulWay) {
    std::string png = "\x89PNG\r\n\x1a\n";
    png.append(300, '\0');
    struct Case {
        const char* name;
        std::string body;
        std::string contentType;
        bool truncated;
        std::vector<ToolBlock> blocks;
    };
    const Case cases[] = {
        {"empty", "", "text/plain", false, {text("No body")}},
        {"JSON by its leading bracket", " [1, 2] ", "", false, {code("[\n  1,\n  2\n]", "json")}},
        {"a bracket that is not JSON", "[not json", "", false, {code("[not json", std::nullopt)}},
        {"JSON by its type",
         "\xEF\xBB\xBF"
         "true",
         "application/problem+json",
         false,
         {code("true", "json")}},
        {"html", "<p>hi</p>", "text/html; charset=utf-8", false, {code("<p>hi</p>", "html")}},
        {"text", "plain words", "text/plain", false, {code("plain words", std::nullopt)}},
        {"cut JSON",
         R"({"a": [1, 2)",
         "application/json",
         true,
         {code(R"({"a": [1, 2)", std::nullopt), text("Showing the first 11 bytes; the rest wasn’t downloaded.")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HTTPResult::bodyBlocks(c.body, c.contentType, c.truncated), c.blocks) << c.name;

    const auto binary = HTTPResult::bodyBlocks(png, "image/png", false);
    ASSERT_EQ(binary.size(), 2u);
    EXPECT_EQ(binary[0], text("Binary · 308 bytes · a PNG image"));
    const std::string& hex = binary[1].as<ToolBlock::Code>()->text;
    EXPECT_TRUE(hex.starts_with("0000  89 50 4e 47 0d 0a 1a 0a  .PNG....")) << hex;
    EXPECT_TRUE(hex.ends_with("\n…"));
    EXPECT_EQ(std::count(hex.begin(), hex.end(), '\n'), 32) << "32 lines of 8 bytes and the ellipsis";

    const auto other = HTTPResult::bodyBlocks(std::string("\x01\x02", 2), "", false);
    EXPECT_EQ(other[0], text("Binary · 2 bytes"));
}

TEST_F(HTTPResultTest, NotesRedirectsTruncationAndTheHeaderCount) {
    const std::string body(1500, 'x');
    const auto answer =
        HTTPResult::blocks(200, {{"X-One", "1"}}, body, true, 2, "https://a.test/x", std::string("https://b.test/y"));
    const std::vector<ToolBlock> expected{
        status("200 OK · 2.00 s · 1.5 KB+", Tone::Positive),
        text("Redirected to https://b.test/y"),
        code(body, std::nullopt),
        text("Showing the first 1.5 KB; the rest wasn’t downloaded."),
        heading("1 header"),
        table({{"x-one", "1"}}),
    };
    EXPECT_EQ(answer, expected);

    const auto noBody = HTTPResult::blocks(204, {{"X-A", "1"}}, "", false, 0.01, "https://a.test", std::nullopt);
    EXPECT_EQ(noBody, (std::vector<ToolBlock>{status("204 No Content · 10 ms · Zero KB", Tone::Positive),
                                              text("No body"), heading("1 header"), table({{"x-a", "1"}})}));
}

TEST_F(HTTPResultTest, SaysWhatWentWrong) {
    struct Case {
        HttpError error;
        std::string url;
        std::string sentence;
    };
    const Case cases[] = {
        {HttpError::timeout, "http://127.0.0.1:8080/x",
         "No response from 127.0.0.1 within 20 seconds. It may be down or slow."},
        {HttpError::hostNotFound, "https://api.example.com/x", "Couldn’t find api.example.com. Check the address."},
        {HttpError::cannotConnect, "http://127.0.0.1:8080/x",
         "Couldn’t connect to 127.0.0.1:8080. Is the server running?"},
        {HttpError::cannotConnect, "https://api.example.com/",
         "Couldn’t connect to api.example.com. Is the server running?"},
        {HttpError::noConnection, "https://api.example.com/", "You’re offline. Connect to the internet and try again."},
        {HttpError::connectionLost, "https://h.test/",
         "The connection to h.test dropped before the response finished."},
        {HttpError::secureConnection, "https://h.test/",
         "Couldn’t make a secure connection to h.test. If it only speaks http, use http://."},
        {HttpError::certificate, "https://h.test/",
         "h.test’s certificate isn’t trusted: it may be self-signed, expired or for another name."},
        {HttpError::redirectLoop, "https://h.test/", "h.test redirected too many times."},
        {HttpError::badAddress, "https://h.test/", "That isn’t a URL Nimbril can send."},
        {HttpError::loginRequired, "https://h.test/", "h.test asked for a login. Add an Authorization header."},
        {HttpError::notHttp, "https://h.test/", "h.test sent a response that isn’t valid HTTP."},
        {HttpError::cancelled, "https://h.test/", "Cancelled."},
        {HttpError::other, "https://h.test/", "Redirected from https to http (https://h.test/)."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HTTPResult::message(c.error, "redirected from https to http (https://h.test/)", c.url), c.sentence)
            << c.sentence;
}

}  // namespace http_result_test
}  // namespace nimbril
