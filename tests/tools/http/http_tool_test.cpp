#include "app/tools/http/http_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/manual_scheduler.h"
#include "app/platform/background_work.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace http_tool_test {

const char* const kFormNote = "Multipart form fields (-F) aren’t supported; send the body as JSON or form data.";

ToolBlock text(std::string line) { return {ToolBlock::Text{std::move(line)}}; }

HttpAnswer answered(int status, std::string body, std::vector<std::pair<std::string, std::string>> headers = {}) {
    HttpAnswer answer{status, std::move(body)};
    answer.headers = std::move(headers);
    answer.seconds = 0.25;
    return answer;
}

class HTTPToolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US"); }

    // Runs an action over the form and waits for its one answer.
    Result<std::vector<ToolBlock>, ToolError> run(const std::string& action, RunContext context = {}) {
        std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
        tool.run(action, form, context, [&answer](auto result) { answer.emplace(std::move(result)); });
        if (!answer) return ToolError::failed("no answer");
        return std::move(*answer);
    }

    // An edit of the address, as the session hands it to the tool.
    void type(const std::string& url) {
        form.values.insert_or_assign("url", ToolValue::text(url));
        if (auto revised = tool.revise(form, ToolTrigger::field("url"))) form = std::move(*revised);
    }

    testing::PinnedLocale locale{"en_US", "UTC"};
    FakeHttpClient web;
    MemoryPasteboard pasteboard;
    ManualClock clock;
    ManualScheduler scheduler{clock};
    InlineBackgroundWork atOnce;
    HTTPTool tool{{.web = web, .pasteboard = pasteboard, .background = atOnce, .scheduler = scheduler}};
    ToolValues form;
};

TEST_F(HTTPToolTest, DeclaresItsForm) {
    const ToolDescriptor& descriptor = tool.descriptor();
    EXPECT_EQ(descriptor, HTTPTool::declaration());
    EXPECT_EQ(descriptor.id, "tool.http");
    EXPECT_FALSE(descriptor.live);
    std::vector<std::string> fields;
    for (const ToolField& field : descriptor.fields) fields.push_back(field.id);
    EXPECT_EQ(fields, (std::vector<std::string>{"method", "url", "headers", "body"}));
    EXPECT_EQ(descriptor.fields[0].remember, false);
    EXPECT_EQ(descriptor.fields[0].defaultValue, ToolValue::choice("GET"));
    EXPECT_EQ(descriptor.fields[1].placeholder, "https://api.example.com/users, or paste a cURL command");
    ASSERT_EQ(descriptor.actions.size(), 2u);
    EXPECT_EQ(descriptor.actions[0].title, "Send");
    EXPECT_EQ(descriptor.actions[1].title, "Copy as cURL");
    EXPECT_EQ(descriptor.clipboardKinds, (std::vector<ClipboardKind>{ClipboardKind::Url, ClipboardKind::Curl}));
}

TEST_F(HTTPToolTest, BadDraftsFailBeforeAnythingIsSent) {
    struct Case {
        const char* method;
        const char* url;
        const char* body;
        const char* failure;
    };
    const Case cases[] = {
        {"GET", "", "", "Enter a URL to send the request to."},
        {"GET", "https://api.example.com", "x", "GET requests can’t carry a body. Switch to POST, or clear the body."},
        {"POST", "ftp://h", "", "Only http and https URLs can be sent; this one is ftp://."},
    };
    for (const Case& c : cases) {
        form = HTTPTool::values({c.method, c.url, {}, c.body, {}}, {});
        const auto answer = run("send");
        ASSERT_FALSE(answer.ok()) << c.failure;
        EXPECT_EQ(answer.error(), ToolError::failed(c.failure));
    }
    EXPECT_TRUE(web.requests().empty());
}

TEST_F(HTTPToolTest, SendsTheFormAndAnswersWithTheResponse) {
    web.answer("https://api.example.com/items",
               answered(404, R"({"error":"gone"})", {{"Content-Type", "application/json"}}));
    form = HTTPTool::values({"PATCH", "api.example.com/items", {{"X-A", "1"}}, "{}", {}}, {});
    const auto answer = run("send");
    ASSERT_TRUE(answer.ok()) << answer.error().description();
    ASSERT_EQ(answer->size(), 4u);
    EXPECT_EQ(answer->front(), ToolBlock::status("404 Not Found · 250 ms · 16 bytes", Tone::Warning));
    EXPECT_EQ((*answer)[1], (ToolBlock{ToolBlock::Code{"{\n  \"error\": \"gone\"\n}", "json"}}));

    ASSERT_EQ(web.requests().size(), 1u);
    const HttpRequest& sent = web.requests()[0];
    EXPECT_EQ(sent.method, "PATCH");
    EXPECT_EQ(sent.url, "https://api.example.com/items");
    EXPECT_EQ(sent.headers, (std::vector<std::pair<std::string, std::string>>{{"X-A", "1"}}));
    EXPECT_EQ(sent.postBody, "{}");
    EXPECT_EQ(sent.timeoutSeconds, 20);
    EXPECT_EQ(sent.wholeTransferSeconds, 60);
    EXPECT_EQ(sent.bodyCap, 5'242'880u);
    EXPECT_TRUE(sent.truncatesAtCap);
    EXPECT_EQ(sent.redirects, HttpRequest::Redirects::noLessSafe);
}

TEST_F(HTTPToolTest, APastedCommandFillsTheFormAndSendsNothing) {
    type("curl -X PUT https://api.example.com/x -H 'X-A: 1' -H 'X-B: 2' -d a=1");
    EXPECT_EQ(HTTPTool::draft(form),
              (HTTPDraft{"PUT",
                         "https://api.example.com/x",
                         {{"X-A", "1"}, {"X-B", "2"}, {"Content-Type", "application/x-www-form-urlencoded"}},
                         "a=1",
                         {}}));
    EXPECT_TRUE(web.requests().empty());

    type("curl -I https://api.example.com/x");
    EXPECT_EQ(form.values.at("method"), ToolValue::choice("HEAD"));
    web.answer("https://api.example.com/x", answered(200, ""));
    ASSERT_TRUE(run("send").ok());
    EXPECT_EQ(web.requests().back().method, "HEAD");

    const ToolValues before = form;
    type("curl 'https://api.example.com/unclosed");
    form.values.insert_or_assign("url", before.values.at("url"));
    EXPECT_EQ(form, before) << "an unclosed quote leaves the form as typed";
    EXPECT_EQ(tool.revise(form, ToolTrigger::field("body")), std::nullopt);
    EXPECT_EQ(tool.revise(form, ToolTrigger::action("url")), std::nullopt);
}

TEST_F(HTTPToolTest, NotesShowOnceWithTheNextAnswer) {
    web.answer("https://api.example.com/form", answered(200, "ok"));
    type("curl -F file=@a.png https://api.example.com/form");
    auto first = run("send");
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->back(), text(kFormNote));
    auto second = run("send");
    ASSERT_TRUE(second.ok());
    EXPECT_NE(second->back(), text(kFormNote));

    type("curl -F file=@a.png https://api.example.com/form");
    auto copied = run("curl");
    ASSERT_TRUE(copied.ok());
    ASSERT_GE(copied->size(), 3u);
    EXPECT_EQ((*copied)[2], text(kFormNote)) << "right after the command";

    type("curl -F file=@a.png https://unreachable.example.com/");
    const auto failed = run("send");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().description(), "You’re offline. Connect to the internet and try again.");
    web.answer("https://unreachable.example.com/", answered(200, "up again"));
    const auto later = run("send");
    ASSERT_TRUE(later.ok());
    for (const ToolBlock& block : *later) EXPECT_NE(block, text(kFormNote)) << "lost with the failed run";
}

TEST_F(HTTPToolTest, CopyAsCurlRepeatsTheLastAnswerWhileTheFormIsUnchanged) {
    web.answer("https://api.example.com/x", answered(200, "hello"));
    form = HTTPTool::values({"POST", "api.example.com/x", {{"Content-Type", "text/plain"}}, "hi", {}}, {});
    const auto sent = run("send");
    ASSERT_TRUE(sent.ok());
    const std::string command =
        "curl -X POST api.example.com/x \\\n  -H 'Content-Type: text/plain' \\\n  --data-raw hi";

    const auto copied = run("curl");
    ASSERT_TRUE(copied.ok());
    std::vector<ToolBlock> expected{ToolBlock::status("Copied as cURL", Tone::Positive),
                                    {ToolBlock::Code{command, "shell"}}};
    expected.insert(expected.end(), sent->begin(), sent->end());
    EXPECT_EQ(copied.value(), expected);
    EXPECT_EQ(pasteboard.text, command);
    EXPECT_EQ(pasteboard.kind, MemoryPasteboard::Kind::plain);

    form.values.insert_or_assign("body", ToolValue::text("changed"));
    const auto alone = run("curl");
    ASSERT_TRUE(alone.ok());
    EXPECT_EQ(alone->size(), 2u);
}

TEST_F(HTTPToolTest, ATruncatedAnswerSaysSo) {
    HttpAnswer big = answered(200, std::string(5'242'880, 'x'));
    big.truncated = true;
    web.answer("https://api.example.com/big", big);
    form = HTTPTool::values({"GET", "https://api.example.com/big", {}, "", {}}, {});
    const auto answer = run("send");
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->front(), ToolBlock::status("200 OK · 250 ms · 5.2 MB+", Tone::Positive));
    EXPECT_EQ(answer->back(), text("Showing the first 5.2 MB; the rest wasn’t downloaded."));
}

TEST_F(HTTPToolTest, ACancelledRunCancelsItsTransfer) {
    web.holdAnswers();
    form = HTTPTool::values({"GET", "https://api.example.com/slow", {}, "", {}}, {});
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
    RunContext context;
    tool.run("send", form, context, [&answer](auto result) { answer.emplace(std::move(result)); });
    EXPECT_EQ(web.heldCount(), 1u);
    scheduler.advance(1);
    EXPECT_FALSE(answer);
    context.cancel.cancel();
    scheduler.advance(0.2);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error(), ToolError::cancelled());
    EXPECT_EQ(web.heldCount(), 0u);
}

}  // namespace http_tool_test
}  // namespace nimbril
