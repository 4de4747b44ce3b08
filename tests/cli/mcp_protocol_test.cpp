#include "cli/mcp_jsonrpc.h"
#include "cli/mcp_schema.h"
#include "cli/mcp_tools.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nimbril::vesk {
namespace mcp_protocol_test {

using Kind = RpcMessage::Kind;

TEST(McpJsonRpc, SortsLinesIntoRequestsNotificationsResponsesAndErrors) {
    struct Case {
        const char* line;
        Kind kind;
        OrderedJson id;
        const char* method;
        int errorCode;
    };
    const Case cases[] = {
        {R"({"jsonrpc":"2.0","id":1,"method":"ping"})", Kind::Request, 1, "ping", 0},
        {R"({"jsonrpc":"2.0","id":"a-7","method":"tools/list","params":{}})", Kind::Request, "a-7", "tools/list", 0},
        {R"({"jsonrpc":"2.0","method":"notifications/initialized"})", Kind::Notification, nullptr,
         "notifications/initialized", 0},
        {R"({"jsonrpc":"2.0","id":4,"result":{}})", Kind::Response, 4, "", 0},
        {R"({"jsonrpc":"2.0","id":5,"error":{"code":1,"message":"x"}})", Kind::Response, 5, "", 0},
        {R"({"jsonrpc":"2.0","id":1,"method":"ping")", Kind::Invalid, nullptr, "", rpc::kParseError},
        {R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])", Kind::Invalid, nullptr, "", rpc::kInvalidRequest},
        {R"("ping")", Kind::Invalid, nullptr, "", rpc::kInvalidRequest},
        {R"({"id":9,"method":"ping"})", Kind::Invalid, 9, "", rpc::kInvalidRequest},
        {R"({"jsonrpc":"1.0","id":9,"method":"ping"})", Kind::Invalid, 9, "", rpc::kInvalidRequest},
        {R"({"jsonrpc":"2.0","id":9,"method":7})", Kind::Invalid, 9, "", rpc::kInvalidRequest},
        {R"({"jsonrpc":"2.0","id":9})", Kind::Invalid, 9, "", rpc::kInvalidRequest},
        {R"({"jsonrpc":"2.0","id":1.5,"method":"ping"})", Kind::Invalid, nullptr, "", rpc::kInvalidRequest},
        {R"({"jsonrpc":"2.0","id":null,"method":"ping"})", Kind::Invalid, nullptr, "", rpc::kInvalidRequest},
        {R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":[1]})", Kind::Invalid, 2, "", rpc::kInvalidParams},
        {"{\"jsonrpc\":\"2.0\",\"id\":3,\"method\":\"p\xff\"}", Kind::Invalid, nullptr, "", rpc::kParseError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const RpcMessage message = parseRpcLine(c.line);
        EXPECT_EQ(message.kind, c.kind);
        EXPECT_EQ(message.id, c.id);
        EXPECT_EQ(message.method, c.method);
        EXPECT_EQ(message.errorCode, c.errorCode);
        if (c.kind == Kind::Invalid) {
            EXPECT_FALSE(message.errorMessage.empty());
        }
    }
}

TEST(McpJsonRpc, KeepsParamsAndWritesAnswerLines) {
    const RpcMessage call =
        parseRpcLine(R"({"jsonrpc":"2.0","id":12,"method":"tools/call","params":{"name":"ask","arguments":{}}})");
    ASSERT_EQ(call.kind, Kind::Request);
    EXPECT_EQ(call.params["name"], "ask");

    EXPECT_EQ(rpcResultLine(call.id, OrderedJson::object()), R"({"jsonrpc":"2.0","id":12,"result":{}})");
    EXPECT_EQ(rpcResultLine("x", {{"b", 1}, {"a", 2}}), R"({"jsonrpc":"2.0","id":"x","result":{"b":1,"a":2}})");
    EXPECT_EQ(rpcErrorLine(nullptr, rpc::kParseError, "Parse error"),
              R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Parse error"}})");
    // Text that is not UTF-8 never makes an answer fail.
    EXPECT_EQ(rpcErrorLine(1, rpc::kInternalError, "bad \xff"),
              "{\"jsonrpc\":\"2.0\",\"id\":1,\"error\":{\"code\":-32603,\"message\":\"bad \xEF\xBF\xBD\"}}");
}

struct SchemaCase {
    const char* tool;
    const char* arguments;
    std::optional<std::string> problem;  // nothing: accepted
    const char* filled;                  // the arguments after defaults, when accepted
};

TEST(McpSchema, ChecksToolArgumentsAndFillsDefaults) {
    const SchemaCase cases[] = {
        {"ask", R"({"question":"Deploy?"})", std::nullopt, R"({"question":"Deploy?","timeout_seconds":300})"},
        {"ask", R"({"question":"Deploy?","choices":null,"timeout_seconds":10})", std::nullopt,
         R"({"question":"Deploy?","choices":null,"timeout_seconds":10})"},
        {"ask", R"({"question":"Go?","choices":["a","b","c","d"],"allow_text":true,"code":"x"})", std::nullopt,
         R"({"question":"Go?","choices":["a","b","c","d"],"allow_text":true,"code":"x","timeout_seconds":300})"},
        {"ask", R"({"question":"Go?","timeout_seconds":600.0})", std::nullopt,
         R"({"question":"Go?","timeout_seconds":600.0})"},
        {"ask", R"({})", R"("question" is required)", nullptr},
        {"ask", R"({"question":""})", R"("question" must have at least 1 character)", nullptr},
        {"ask", R"({"question":"é"})", std::nullopt, R"({"question":"é","timeout_seconds":300})"},
        {"ask", R"({"question":"Go?","choices":[]})", R"("choices" must have at least 1 item)", nullptr},
        {"ask", R"({"question":"Go?","choices":["a","b","c","d","e"]})", R"("choices" must have at most 4 items)",
         nullptr},
        {"ask", R"({"question":"Go?","choices":["a",""]})", R"("choices[1]" must have at least 1 character)", nullptr},
        {"ask", R"({"question":"Go?","choices":["a",2]})", R"("choices[1]" must be a string)", nullptr},
        {"ask", R"({"question":"Go?","choices":"a"})", R"("choices" must be null or an array)", nullptr},
        {"ask", R"({"question":"Go?","timeout_seconds":9})", R"("timeout_seconds" must be at least 10)", nullptr},
        {"ask", R"({"question":"Go?","timeout_seconds":601})", R"("timeout_seconds" must be at most 600)", nullptr},
        {"ask", R"({"question":"Go?","timeout_seconds":30.5})", R"("timeout_seconds" must be an integer)", nullptr},
        {"ask", R"({"question":"Go?","timeout_seconds":null})", R"("timeout_seconds" must be an integer)", nullptr},
        {"ask", R"({"question":"Go?","allow_text":"yes"})", R"("allow_text" must be a boolean)", nullptr},
        {"ask", R"({"question":"Go?","colour":"red"})", R"(unknown property "colour")", nullptr},
        {"ask", R"([])", R"(the arguments must be an object)", nullptr},
        {"progress", R"({"task":"Build","fraction":1.5})", R"("fraction" must be at most 1)", nullptr},
        {"progress", R"({"task":"Build","fraction":-0.1})", R"("fraction" must be at least 0)", nullptr},
        {"progress", R"({"task":"Build","fraction":null,"step":"x"})", std::nullopt,
         R"({"task":"Build","fraction":null,"step":"x"})"},
        {"progress", R"({"task":"Build","fraction":1})", std::nullopt, R"({"task":"Build","fraction":1})"},
        {"notify", R"({"message":"Done"})", std::nullopt, R"({"message":"Done","outcome":"success"})"},
        {"notify", R"({"message":"Done","outcome":"info","task":"t"})", std::nullopt,
         R"({"message":"Done","outcome":"info","task":"t"})"},
        {"notify", R"({"message":"Done","outcome":"maybe"})",
         R"("outcome" must be one of "success", "failure", "info")", nullptr},
        {"notify", R"({"message":"Done","task":null})", R"("task" must be a string)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.arguments);
        const ToolDeclaration* tool = findAgentTool(c.tool);
        ASSERT_NE(tool, nullptr);
        OrderedJson arguments = OrderedJson::parse(c.arguments);
        const OrderedJson before = arguments;
        const auto problem = checkAgainstSchema(tool->inputSchema, arguments);
        EXPECT_EQ(problem, c.problem);
        if (c.problem) {
            EXPECT_EQ(arguments, before);
        } else {
            EXPECT_EQ(arguments, OrderedJson::parse(c.filled));
        }
    }
}

TEST(McpTools, ListsTheThreeToolsWithTheirSchemas) {
    const OrderedJson list = toolsListResult();
    ASSERT_EQ(list["tools"].size(), 3u);
    const OrderedJson& ask = list["tools"][0];
    EXPECT_EQ(ask["name"], "ask");
    EXPECT_EQ(ask["title"], "Ask in the notch");
    EXPECT_EQ(ask["description"],
              "Ask the person a question in the notch of their computer and wait for the answer. Use it before a "
              "risky or irreversible step, or when you're blocked on their decision. They answer with one click, or "
              "type a reply when allow_text is set. Keep the question to one short line and put the command or path "
              "it's about in code. No answer within the timeout usually means they're away from the computer.");
    EXPECT_EQ(ask["annotations"],
              OrderedJson::parse(R"({"readOnlyHint":true,"destructiveHint":false,"openWorldHint":false})"));
    EXPECT_EQ(
        ask["inputSchema"].dump(),
        R"({"type":"object","properties":{)"
        R"("question":{"type":"string","minLength":1,"description":"The question, one short line. Put any command or path in code, not here."},)"
        R"("choices":{"type":["null","array"],"items":{"type":"string","minLength":1},"minItems":1,"maxItems":4,"description":"The buttons, up to 4, the first the one you'd expect. Yes and No by default."},)"
        R"("code":{"type":"string","description":"The command or path the question is about, shown under it in code type."},)"
        R"("allow_text":{"type":"boolean","description":"Let them type a reply too. With no choices, the reply field is the only button."},)"
        R"("timeout_seconds":{"type":"integer","minimum":10,"maximum":600,"default":300,"description":"How long to wait for an answer, 10 to 600 seconds. 300 by default."}},)"
        R"("required":["question"],"additionalProperties":false})");
    EXPECT_EQ(ask["outputSchema"]["required"], OrderedJson::parse(R"(["answer","choice_index","timed_out"])"));
    EXPECT_EQ(ask["outputSchema"]["properties"]["choice_index"]["description"],
              "Which choice they picked, from 0. -1 for a typed reply or no answer.");

    const OrderedJson& progress = list["tools"][1];
    EXPECT_EQ(progress["name"], "progress");
    EXPECT_EQ(progress["title"], "Show progress in the notch");
    EXPECT_FALSE(progress.contains("outputSchema"));
    EXPECT_EQ(progress["inputSchema"]["properties"]["task"]["description"],
              "What's being done, short: \"Run the migrations\". The same task again updates it.");
    EXPECT_EQ(progress["inputSchema"]["properties"]["fraction"]["type"], OrderedJson::parse(R"(["null","number"])"));

    const OrderedJson& notify = list["tools"][2];
    EXPECT_EQ(notify["name"], "notify");
    EXPECT_EQ(notify["description"],
              "Tell the person, in the notch, that something finished or failed. Name the task to finish one shown "
              "with progress. Use it for results worth a look when they come back, not for every step.");
    EXPECT_EQ(notify["inputSchema"]["required"], OrderedJson::parse(R"(["message"])"));
    EXPECT_EQ(notify["inputSchema"]["properties"]["outcome"]["enum"],
              OrderedJson::parse(R"(["success","failure","info"])"));
}

TEST(McpTools, InstructionsAreFourLinesWithoutATrailingNewline) {
    const std::string text = kMcpInstructions;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Nimbril shows these in the notch of the person's computer, where they'll see them even when they're not "
              "watching this terminal.");
}

}  // namespace mcp_protocol_test
}  // namespace nimbril::vesk
