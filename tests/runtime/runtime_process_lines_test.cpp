// How RuntimeProcess reads the child's output: framing, classification of each line, answers.
#include "runtime_process_fixture.h"

namespace nimbril::testing {
namespace runtime_process_lines_test {

// What the pending request (sent right after start-up, so id 2) ended with, if it ended.
struct Answer {
    std::optional<JSONValue> result;
    std::optional<RuntimeProcessError> error;
};

struct LineCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<RuntimeEvent> events;
    std::optional<Answer> answer;
    bool logsUnparseable = false;
};

RuntimeNotification notification(std::string method, JSONValue params = JSONValue()) {
    return RuntimeNotification{std::move(method), std::move(params)};
}

RuntimeIncomingRequest incoming(JSONRPCID id, std::string method, JSONValue params = JSONValue()) {
    // Each case speaks with the runtime's first child.
    return RuntimeIncomingRequest{std::move(id), std::move(method), std::move(params), 1};
}

Answer result(std::string_view text) { return Answer{json(text), std::nullopt}; }
Answer failure(RuntimeProcessError error) { return Answer{std::nullopt, std::move(error)}; }

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

const LineCase kLineCases[] = {
    {"two messages in one chunk give two events in order",
     {"{\"method\":\"a\",\"params\":1}\n{\"method\":\"b\",\"params\":[2]}\n"},
     {notification("a", 1.0), notification("b", JSONValue::Array{2.0})}},
    {"one message over three chunks gives one event",
     {"{\"meth", "od\":\"vesk.up", "date\"}\n"},
     {notification("vesk.update")}},
    {"a missing params member is null", {"{\"method\":\"log\"}\n"}, {notification("log")}},
    {"a null id with a method is a notification", {"{\"id\":null,\"method\":\"n\"}\n"}, {notification("n")}},
    {"boolean, array and object ids count as none",
     {"{\"id\":true,\"method\":\"b\"}\n{\"id\":[1],\"method\":\"a\"}\n{\"id\":{},\"method\":\"o\"}\n"},
     {notification("b"), notification("a"), notification("o")}},
    {"a number id with a method is a request, truncated toward zero",
     {"{\"id\":7.9,\"method\":\"host.notify\",\"params\":{\"title\":\"t\"}}\n{\"id\":-3.5,\"method\":\"m\"}\n"},
     {incoming(JSONRPCID::number(7), "host.notify", json(R"({"title":"t"})")), incoming(JSONRPCID::number(-3), "m")}},
    {"a string id with a method is a request under that string",
     {"{\"id\":\"abc\",\"method\":\"host.workingHours\"}\n"},
     {incoming(JSONRPCID::string("abc"), "host.workingHours")}},
    {"a request that also carries a result is still a request",
     {"{\"id\":2,\"method\":\"m\",\"result\":1}\n"},
     {incoming(JSONRPCID::number(2), "m")}},
    {"an answer completes the request",
     {"{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":{\"ok\":true}}\n"},
     {},
     result(R"({"ok":true})")},
    {"an answer id is truncated too", {"{\"id\":2.75,\"result\":5}\n"}, {}, result("5")},
    {"an answer with a method that is no string is an answer",
     {"{\"id\":2,\"method\":4,\"result\":5}\n"},
     {},
     result("5")},
    {"neither result nor error gives null", {"{\"id\":2}\n"}, {}, result("null")},
    {"an error with message and no code",
     {"{\"id\":2,\"error\":{\"message\":\"boom\"}}\n"},
     {},
     failure(RuntimeProcessError::rpc(-1, "boom"))},
    {"an error with neither code nor message",
     {"{\"id\":2,\"error\":{}}\n"},
     {},
     failure(RuntimeProcessError::rpc(-1, "Unknown runtime error"))},
    {"an error code is truncated",
     {"{\"id\":2,\"error\":{\"code\":-32000.9,\"message\":\"m\"}}\n"},
     {},
     failure(RuntimeProcessError::rpc(-32000, "m"))},
    {"an error code beyond 64 bits reads as -1",
     {"{\"id\":2,\"error\":{\"code\":1e300,\"message\":\"m\"}}\n"},
     {},
     failure(RuntimeProcessError::rpc(-1, "m"))},
    {"an error code of the wrong type reads as -1",
     {"{\"id\":2,\"error\":{\"code\":\"7\",\"message\":3}}\n"},
     {},
     failure(RuntimeProcessError::rpc(-1, "Unknown runtime error"))},
    {"an error that is no object leaves the result",
     {"{\"id\":2,\"error\":\"bad\",\"result\":[1]}\n"},
     {},
     result("[1]")},
    {"an answer with a string id is ignored", {"{\"id\":\"2\",\"result\":1}\n"}, {}},
    {"an answer for an unknown id is ignored", {"{\"id\":99,\"result\":1}\n"}, {}},
    {"an id outside 64 bits drops the line", {"{\"id\":1e19,\"method\":\"m\"}\n{\"id\":-1e30,\"result\":1}\n"}, {}},
    {"an object with neither id nor method is ignored", {"{\"hello\":1}\n"}, {}},
    {"empty lines are ignored", {"\n\n{\"method\":\"x\"}\n\n"}, {notification("x")}},
    {"a line that is not UTF-8 is dropped silently",
     {"{\"method\":\"\xff\"}\n{\"method\":\"ok\"}\n"},
     {notification("ok")}},
    {"a carriage return before the line end is white space to JSON",
     {"{\"method\":\"crlf\"}\r\n"},
     {notification("crlf")}},
    {"a line of a space and a carriage return is unparseable", {" \r\n"}, {}, std::nullopt, true},
    {"a carriage return alone is unparseable", {"\r\n"}, {}, std::nullopt, true},
    {"text that is not JSON is unparseable", {"Debugger listening on ws://127.0.0.1\n"}, {}, std::nullopt, true},
    {"JSON that is no object is unparseable", {"[1,2]\n"}, {}, std::nullopt, true},
    {"a line without its end waits", {"{\"method\":\"later\"}"}, {}},
};

class LineClassification : public RuntimeProcessTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineClassification, EventsAnswersAndLogs) {
    const LineCase& line = GetParam();
    startReady();
    auto pending = ask("extension.run");
    ASSERT_EQ(lastSentId(), 2);

    for (const std::string& chunk : line.chunks) child().output(chunk);
    scheduler.runDue();

    EXPECT_EQ(events, line.events);
    if (line.answer) {
        ASSERT_EQ(pending->calls, 1);
        if (line.answer->result) {
            EXPECT_TRUE(pending->succeededWith(*line.answer->result));
        }
        if (line.answer->error) {
            EXPECT_TRUE(pending->failedWith(*line.answer->error));
        }
    } else {
        EXPECT_EQ(pending->calls, 0);
    }
    EXPECT_EQ(logs.messages(LogLevel::Error, "Unparseable line from runtime: ").size(), line.logsUnparseable ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineClassification, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(RuntimeProcessTest, AMessageSplitOverChunksArrivesWithItsLastByte) {
    startReady();
    child().output("{\"method\":");
    child().output("\"a\"}");
    scheduler.runDue();
    EXPECT_TRUE(events.empty());
    child().output("\n");
    scheduler.runDue();
    EXPECT_EQ(events, std::vector<RuntimeEvent>{notification("a")});
}

// A worker's raw write to the runtime's output may hold anything: the error level learns its
// length alone, the debug level its start.
TEST_F(RuntimeProcessTest, UnparseableLinesKeepTheirTextOutOfTheErrorLog) {
    startReady();
    const std::string secret = "token=" + std::string(200, 's') + "ä";
    child().output(secret + "\n");
    child().output("{\"id\":1e300,\"result\":\"password=hunter2\"}\n");
    auto logged = logs.messages(LogLevel::Error, "Unparseable line from runtime: ");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("208 bytes"), std::string::npos) << logged[0];
    ASSERT_EQ(logs.messages(LogLevel::Error, "Dropped a line from runtime whose id is out of range: ").size(), 1u);
    for (const LogRecord& record : logs.records) {
        if (record.level == LogLevel::Debug) continue;
        EXPECT_EQ(record.message.find("token="), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("hunter2"), std::string::npos) << record.message;
    }
    auto debug = logs.messages(LogLevel::Debug, "Unparseable line from runtime: ");
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_NE(debug[0].find("token=ssss"), std::string::npos);
    EXPECT_EQ(debug[0].find(std::string(150, 's')), std::string::npos) << "the whole line reached the log";
}

TEST_F(RuntimeProcessTest, StandardErrorLinesBecomeLogNotificationsAtDebugLevel) {
    startReady();
    child().errorOutput("warn: disk\nhalf");
    child().errorOutput(" line\n\n\xfe\xff\n");
    scheduler.runDue();
    EXPECT_EQ(events, (std::vector<RuntimeEvent>{notification("log.stderr", "warn: disk"),
                                                 notification("log.stderr", "half line")}));
    EXPECT_EQ(logs.messages(LogLevel::Debug), (std::vector<std::string>{"warn: disk", "half line"}));
    for (const LogRecord& record : logs.records)
        if (record.level != LogLevel::Debug) {
            EXPECT_EQ(record.message.find("half line"), std::string::npos);
        }
}

TEST_F(RuntimeProcessTest, AnOverlongLineIsDroppedWithOneLogAndReadingGoesOn) {
    startReady();
    const std::string piece(1024 * 1024, 'x');
    child().output("{\"method\":\"big\",\"params\":\"");
    for (int i = 0; i < 17; ++i) child().output(piece);
    child().output("\"}\n{\"method\":\"after\"}\n");
    scheduler.runDue();
    EXPECT_EQ(events, std::vector<RuntimeEvent>{notification("after")});
    EXPECT_EQ(logs.messages(LogLevel::Error, "Dropped a line of more than 16 MiB").size(), 1u);
}

TEST_F(RuntimeProcessTest, APartialLineIsDroppedAtTheNextSpawn) {
    startReady();
    child().output("{\"method\":\"lost\",\"params\":");
    child().exit(0);
    scheduler.advance(RuntimeProcess::restartDelay(1));
    ASSERT_EQ(launcher.childCount(), 2u);
    answer(lastSentId(), kReadyAnswer);
    child().output("{\"x\":1}}\n{\"method\":\"fresh\"}\n");
    scheduler.runDue();
    EXPECT_EQ(events.back(), RuntimeEvent(notification("fresh")));
    for (const RuntimeEvent& event : events) {
        auto* seen = std::get_if<RuntimeNotification>(&event);
        EXPECT_FALSE(seen && seen->method == "lost");
    }
}

}  // namespace runtime_process_lines_test
}  // namespace nimbril::testing
