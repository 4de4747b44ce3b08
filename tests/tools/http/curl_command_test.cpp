#include "app/tools/http/curl_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace curl_command_test {

using Headers = std::vector<HTTPDraft::Header>;

const char* const kFileBody = "Bodies read from a file (@file) aren’t supported; paste the body instead.";
const char* const kCookieFile = "Cookies read from a file aren’t supported.";
const char* const kUpload = "File uploads (-T) aren’t supported.";
const char* const kForm = "Multipart form fields (-F) aren’t supported; send the body as JSON or form data.";
const HTTPDraft::Header kFormType{"Content-Type", "application/x-www-form-urlencoded"};

TEST(CurlCommandTest, ReadsCommandsIntoDrafts) {
    struct Case {
        const char* name;
        std::string command;
        HTTPDraft draft;
    };
    const Case cases[] = {
        {"a plain GET", "curl https://a.test/x", {"GET", "https://a.test/x", {}, "", {}}},
        {"-XPOST attached", "curl -XPOST https://a.test", {"POST", "https://a.test", {}, "", {}}},
        {"-X lower-case", "curl -X put https://a.test", {"PUT", "https://a.test", {}, "", {}}},
        {"form data joined",
         "curl -d a=1 -d b=2 https://a.test",
         {"POST", "https://a.test", {kFormType}, "a=1&b=2", {}}},
        {"-G appends a query", "curl -G -d a=1 -d b=2 https://a.test", {"GET", "https://a.test?a=1&b=2", {}, "", {}}},
        {"-G after a query",
         "curl --get https://a.test/?x=0 -d a=1 --data b=2",
         {"GET", "https://a.test/?x=0&a=1&b=2", {}, "", {}}},
        {"--json",
         "curl --json '{\"a\":1}' https://a.test",
         {"POST",
          "https://a.test",
          {{"Content-Type", "application/json"}, {"Accept", "application/json"}},
          "{\"a\":1}",
          {}}},
        {"--json keeps given headers",
         "curl -H 'content-type: text/json' -H 'ACCEPT: */*' --json 1 https://a.test",
         {"POST", "https://a.test", {{"content-type", "text/json"}, {"ACCEPT", "*/*"}}, "1", {}}},
        {"-d drops line breaks",
         "curl -d $'a\\nb\\r\\nc' https://a.test",
         {"POST", "https://a.test", {kFormType}, "abc", {}}},
        {"--data-binary keeps them",
         "curl --data-binary $'a\\nb' https://a.test",
         {"POST", "https://a.test", {kFormType}, "a\nb", {}}},
        {"--data-raw keeps them",
         "curl --data-raw $'a\\nb' https://a.test",
         {"POST", "https://a.test", {kFormType}, "a\nb", {}}},
        {"-d @file",
         "curl -d @payload.json https://a.test",
         {"POST", "https://a.test", {kFormType}, "@payload.json", {kFileBody}}},
        {"--data-raw @x", "curl --data-raw @x https://a.test", {"POST", "https://a.test", {kFormType}, "@x", {}}},
        {"--data-urlencode",
         "curl --data-urlencode 'q=a b&c' --data-urlencode '=x y' --data-urlencode 'é' https://a.test",
         {"POST", "https://a.test", {kFormType}, "q=a%20b%26c&x%20y&%C3%A9", {}}},
        {"-u is Basic",
         "curl -u user:pass https://a.test",
         {"GET", "https://a.test", {{"Authorization", "Basic dXNlcjpwYXNz"}}, "", {}}},
        {"agent, referer, cookie",
         "curl -A bot/1 -e https://from.test -b session=1 https://a.test",
         {"GET",
          "https://a.test",
          {{"User-Agent", "bot/1"}, {"Referer", "https://from.test"}, {"Cookie", "session=1"}},
          "",
          {}}},
        {"notes sorted, once",
         "curl -F a=@f -T up.bin -b cookies.txt -F b=2 -d @body https://a.test",
         {"POST", "https://a.test", {kFormType}, "@body", {kFileBody, kCookieFile, kUpload, kForm}}},
        {"flags ignored",
         "curl -sSL -v -k --compressed --location https://a.test",
         {"GET", "https://a.test", {}, "", {}}},
        {"-sI is HEAD", "curl -sI https://a.test", {"HEAD", "https://a.test", {}, "", {}}},
        {"--head", "curl --head https://a.test", {"HEAD", "https://a.test", {}, "", {}}},
        {"skipped with values",
         "curl -o out.json --max-time 5 -mfoo https://a.test",
         {"GET", "https://a.test", {}, "", {}}},
        {"empty and bad headers",
         "curl -H 'X-Empty;' -H 'nonsense' -H ': no name' -H 'A:  b  ' https://a.test",
         {"GET", "https://a.test", {{"X-Empty", ""}, {"A", "b"}}, "", {}}},
        {"a later method wins", "curl -X POST -I https://a.test", {"HEAD", "https://a.test", {}, "", {}}},
        {"--url and extra words",
         "curl --url https://b.test https://a.test more",
         {"GET", "https://b.test", {}, "", {}}},
        {"first URL kept", "curl https://a.test https://b.test", {"GET", "https://a.test", {}, "", {}}},
        {"a path to curl", "/usr/bin/curl https://a.test", {"GET", "https://a.test", {}, "", {}}},
        {"quoted word",
         "curl -H 'X-Say: it'\\''s' https://a.test",
         {"GET", "https://a.test", {{"X-Say", "it's"}}, "", {}}},
        {"continuations with LF", "curl \\\n  -X PATCH \\\n  https://a.test", {"PATCH", "https://a.test", {}, "", {}}},
        {"continuations with CR LF",
         "curl \\\r\n  -X PATCH \\\r\n  https://a.test",
         {"PATCH", "https://a.test", {}, "", {}}},
    };
    for (const Case& c : cases) {
        const auto draft = CurlCommand::parse(c.command);
        ASSERT_TRUE(draft.ok()) << c.name << ": " << draft.error().message;
        EXPECT_EQ(draft->method, c.draft.method) << c.name;
        EXPECT_EQ(draft->url, c.draft.url) << c.name;
        EXPECT_EQ(draft->headers, c.draft.headers) << c.name;
        EXPECT_EQ(draft->body, c.draft.body) << c.name;
        EXPECT_EQ(draft->notes, c.draft.notes) << c.name;
    }
}

TEST(CurlCommandTest, FailsOnlyOnQuotesTheFirstWordAndMissingValues) {
    struct Case {
        const char* command;
        const char* failure;
    };
    const Case cases[] = {
        {"curl https://a.test -X", "-X needs a value after it"},
        {"curl https://a.test --header", "--header needs a value after it"},
        {"curl -o", "-o needs a value after it"},
        {"wget https://a.test", "That isn’t a curl command"},
        {"", "That isn’t a curl command"},
        {"curl 'https://a.test", "A ' quote is never closed"},
        {"curl \"https://a.test", "A \" quote is never closed"},
        {"curl $'https://a.test", "A $' quote is never closed"},
        {"curl $'abc\\", "A $' quote is never closed"},
    };
    for (const Case& c : cases) {
        const auto draft = CurlCommand::parse(c.command);
        ASSERT_FALSE(draft.ok()) << c.command;
        EXPECT_EQ(draft.error().message, c.failure) << c.command;
    }
}

TEST(CurlCommandTest, SplitsWordsAsAShellDoes) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"a  b\tc\nd", {"a", "b", "c", "d"}},
        {"'' x", {"", "x"}},
        {"'it'\\''s'", {"it's"}},
        {"$'\\x41\\t\\u00e9\\xzz.'", {"A\tézz."}},
        {"$'\\U0001F600\\'\\\\\\?'", {"😀'\\?"}},
        {"$'\\uD800x'", {"x"}},
        {"$'\\0\\e'", {std::string("\0\x1B", 2)}},
        {"\"say \\\"hi\\\" \\n \\$x\"", {"say \"hi\" \\n $x"}},
        {"\"a\\\nb\"", {"ab"}},
        {"a\\ b c\\", {"a b", "c"}},
        {"$x '$x'", {"$x", "$x"}},
        {"a\r\nb", {"a", "b"}},
    };
    for (const Case& c : cases) {
        const auto words = CurlCommand::tokenize(c.text);
        ASSERT_TRUE(words.ok()) << c.text;
        EXPECT_EQ(words.value(), c.words) << c.text;
    }
}

TEST(CurlCommandTest, RecognisesCommands) {
    struct Case {
        const char* text;
        bool looks;
    };
    const Case cases[] = {
        {"curl https://a.test", true},
        {"  \n curl\thttps://a.test", true},
        {"curl.exe https://a.test", true},
        {"curl", false},
        {"Curl https://a.test", false},
        {"curly braces", false},
        {"curl.exe\tx", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CurlCommand::looksLikeCurl(c.text), c.looks) << c.text;
}

TEST(CurlCommandTest, WritesDraftsAShellReadsBack) {
    struct Case {
        const char* name;
        HTTPDraft draft;
        const char* command;
    };
    const Case cases[] = {
        {"a POST with JSON",
         {"post", "https://a.test/x?y=1", {{"Content-Type", "application/json"}}, R"({"a":1})", {}},
         "curl -X POST 'https://a.test/x?y=1' \\\n  -H 'Content-Type: application/json' \\\n  --data-raw '{\"a\":1}'"},
        {"HEAD", {"HEAD", "https://a.test/x", {}, "", {}}, "curl --head https://a.test/x"},
        {"a plain GET", {"GET", " https://a.test/x ", {}, "", {}}, "curl https://a.test/x"},
        {"a GET with a body", {"GET", "https://a.test", {}, "b", {}}, "curl -X GET https://a.test \\\n  --data-raw b"},
        {"names trimmed, empty dropped, quotes escaped",
         {"PUT", "https://a.test/a&b", {{" X-A ", " it's"}, {"  ", "gone"}}, "", {"a note"}},
         "curl -X PUT 'https://a.test/a&b' \\\n  -H 'X-A:  it'\\''s'"},
        {"empty words", {"DELETE", "", {{"X", ""}}, "", {}}, "curl -X DELETE '' \\\n  -H 'X: '"},
    };
    for (const Case& c : cases) EXPECT_EQ(CurlCommand::make(c.draft), c.command) << c.name;

    // What it writes reads back as the same request.
    const HTTPDraft draft{"PATCH",
                          "https://a.test/é?q=1",
                          {{"X-Quote", "it's \"x\""}, {"Content-Type", "text/plain"}},
                          "line\nnext 'q'",
                          {}};
    const auto back = CurlCommand::parse(CurlCommand::make(draft));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), draft);
}

TEST(CurlCommandTest, QuotesOnlyWhatNeedsIt) {
    struct Case {
        const char* word;
        const char* quoted;
    };
    const Case cases[] = {
        {"", "''"},
        {"https://a.test/p-1_2.x:8=@%+,", "https://a.test/p-1_2.x:8=@%+,"},
        {"a b", "'a b'"},
        {"é", "'é'"},
        {"it's", "'it'\\''s'"},
        {"$HOME", "'$HOME'"},
    };
    for (const Case& c : cases) EXPECT_EQ(CurlCommand::shellQuote(c.word), c.quoted) << c.word;
}

TEST(CurlCommandTest, ReadsOneHeader) {
    EXPECT_EQ(CurlCommand::header("A: b"), (HTTPDraft::Header{"A", "b"}));
    EXPECT_EQ(CurlCommand::header("A:b:c"), (HTTPDraft::Header{"A", "b:c"}));
    EXPECT_EQ(CurlCommand::header(" X-Empty ;"), (HTTPDraft::Header{"X-Empty", ""}));
    EXPECT_EQ(CurlCommand::header(" : b"), std::nullopt);
    EXPECT_EQ(CurlCommand::header("nonsense"), std::nullopt);
}

}  // namespace curl_command_test
}  // namespace nimbril
