// The protocol's records: what the application writes, what it reads, and the time each
// request is given.
#include "runtime_test_support.h"

#include "app/runtime/runtime_notifications.h"
#include "app/runtime/runtime_replies.h"
#include "app/runtime/runtime_requests.h"

namespace nimbril::testing {
namespace runtime_messages_test {

using namespace RuntimeMessages;

// A runtime that only records what it is asked.
struct RecordingRuntime final : Runtime {
    struct Sent {
        std::string method;
        JSONValue params;
        double timeout;
    };
    std::vector<Sent> sent;
    void setEventHandler(EventHandler) override {}
    void start() override {}
    void stop(std::function<void()>) override {}
    void request(std::string method, JSONValue params, double timeout, Completion) override {
        sent.push_back({std::move(method), std::move(params), timeout});
    }
    void respond(const RuntimeRequestOrigin&, const JSONValue&) override {}
    void respondError(const RuntimeRequestOrigin&, std::int64_t, const std::string&) override {}
};

TEST(RuntimeRequests, EachRecordGoesUnderItsMethodWithItsTimeOutAndForm) {
    RecordingRuntime runtime;
    send(runtime, InitializeParams{"/data", "en_GB", "Europe/London"}, {});
    send(runtime, ShutdownParams{}, {});
    send(runtime,
         ExtensionLoadParams{"dev.a.b", "/ext/dev.a.b", json(R"({"id":"dev.a.b"})"), {{"city", "Bern"}, {"n", 2.0}}},
         {});
    send(runtime, ExtensionUnloadParams{"dev.a.b"}, {});
    send(runtime, ExtensionRunParams{"dev.a.b", ExtensionTrigger::interval}, {});
    send(runtime, ExtensionEventParams::file("dev.a.b", {"/z/2", "/a/1"}), {});
    send(runtime, ExtensionEventParams::webhook("dev.a.b", json(R"({"k":1})"), 1738315800.75, std::nullopt, 30), {});
    send(runtime, ExtensionEventParams::webhook("dev.a.b", JSONValue(), 0, "reply-1", 120), {});
    send(runtime, ExtensionActionParams{"dev.a.b", "dev.a.b/card", "open", std::nullopt, std::nullopt}, {});
    send(runtime, ExtensionActionParams{"dev.a.b", "dev.a.b/card", "reply", "hi", "item-3"}, {});
    send(runtime, ToolRunParams{"dev.a.b", "fmt", "run", json(R"({"text":"x"})")}, {});
    send(runtime, ToolDropParams{"dev.a.b", "fmt", "drop", {"/tmp/a.png"}}, {});

    struct Expected {
        const char* method;
        double timeout;
        const char* params;
    };
    const Expected expected[] = {
        {"initialize", 10, R"({"protocolVersion":1,"dataDir":"/data","locale":"en_GB","timeZone":"Europe/London"})"},
        {"shutdown", 3, "{}"},
        {"extension.load", 10,
         R"({"id":"dev.a.b","path":"/ext/dev.a.b","manifest":{"id":"dev.a.b"},"preferences":{"city":"Bern","n":2}})"},
        {"extension.unload", 5, R"({"id":"dev.a.b"})"},
        {"extension.run", 30, R"({"id":"dev.a.b","trigger":{"type":"interval"}})"},
        {"extension.event", 10, R"({"id":"dev.a.b","event":{"type":"file","paths":["/z/2","/a/1"]}})"},
        {"extension.event", 10,
         R"({"id":"dev.a.b","event":{"type":"webhook","body":{"k":1},"receivedAt":"2025-01-31T09:30:00Z"}})"},
        {"extension.event", 2,
         R"({"id":"dev.a.b","event":{"type":"webhook","body":null,"receivedAt":"1970-01-01T00:00:00Z","waitSeconds":120},)"
         R"("replyId":"reply-1"})"},
        {"extension.action", 15, R"({"id":"dev.a.b","veskId":"dev.a.b/card","actionId":"open"})"},
        {"extension.action", 15,
         R"({"id":"dev.a.b","veskId":"dev.a.b/card","actionId":"reply","input":"hi","itemId":"item-3"})"},
        {"tool.run", 35, R"({"id":"dev.a.b","tool":"fmt","action":"run","values":{"text":"x"}})"},
        {"tool.drop", 35, R"({"id":"dev.a.b","tool":"fmt","action":"drop","files":["/tmp/a.png"]})"},
    };
    ASSERT_EQ(runtime.sent.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(runtime.sent[i].method, expected[i].method) << i;
        EXPECT_EQ(runtime.sent[i].timeout, expected[i].timeout) << i;
        EXPECT_EQ(runtime.sent[i].params, json(expected[i].params)) << i;
    }
}

TEST(RuntimeRequests, EveryTriggerHasItsName) {
    EXPECT_EQ(triggerName(ExtensionTrigger::launch), "launch");
    EXPECT_EQ(triggerName(ExtensionTrigger::interval), "interval");
    EXPECT_EQ(triggerName(ExtensionTrigger::manual), "manual");
    EXPECT_EQ(triggerName(ExtensionTrigger::preferences), "preferences");
}

TEST(RuntimeResults, InitializeNeedsAllThreeMembers) {
    auto good = InitializeResult::read(json(R"({"protocolVersion":2,"runtimeVersion":"r","nodeVersion":"n","x":1})"));
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good->protocolVersion, 2);
    EXPECT_EQ(good->runtimeVersion, "r");
    EXPECT_EQ(good->nodeVersion, "n");
    const std::pair<const char*, const char*> bad[] = {
        {R"({"runtimeVersion":"r","nodeVersion":"n"})", "protocolVersion is missing"},
        {R"({"protocolVersion":1,"nodeVersion":"n"})", "runtimeVersion is missing"},
        {R"({"protocolVersion":1,"runtimeVersion":"r","nodeVersion":null})", "nodeVersion isn’t a string"},
        {R"({"protocolVersion":"1","runtimeVersion":"r","nodeVersion":"n"})", "protocolVersion isn’t a whole number"},
        {R"([])", "expected an object"},
    };
    for (const auto& [text, problem] : bad) {
        auto read = InitializeResult::read(json(text));
        ASSERT_FALSE(read.ok()) << text;
        EXPECT_EQ(read.error().message, problem);
    }
}

TEST(RuntimeResults, RunToolAndActionResults) {
    EXPECT_EQ(ExtensionRunResult::read(json("{}"))->nextRunAfter, std::nullopt);
    EXPECT_EQ(ExtensionRunResult::read(json(R"({"nextRunAfter":null})"))->nextRunAfter, std::nullopt);
    EXPECT_EQ(ExtensionRunResult::read(json(R"({"nextRunAfter":90.5})"))->nextRunAfter, 90.5);
    EXPECT_FALSE(ExtensionRunResult::read(json(R"({"nextRunAfter":"soon"})")).ok());
    EXPECT_FALSE(ExtensionRunResult::read(JSONValue()).ok());

    EXPECT_EQ(JSONValue(ToolRunResult::read(json(R"({"blocks":[{"text":"a"}]})"))->blocks), json(R"([{"text":"a"}])"));
    EXPECT_FALSE(ToolRunResult::read(json("{}")).ok());

    EXPECT_EQ(ExtensionActionResult::read(json(R"({"emitted":{"a":3,"b":4.9,"c":"5","d":1e300,"e":-2}})")).emitted,
              (std::map<std::string, std::int64_t>{{"a", 3}, {"b", 4}, {"e", -2}}));
    EXPECT_TRUE(ExtensionActionResult::read(json(R"({"emitted":[1]})")).emitted.empty());
    EXPECT_TRUE(ExtensionActionResult::read(json("7")).emitted.empty());
}

TEST(RuntimeNotifications, CardMessages) {
    auto update = VeskUpdateNotification::read(json(R"({"extensionId":"dev.a.b","payload":{"id":"dev.a.b/x"}})"));
    ASSERT_TRUE(update.ok());
    EXPECT_EQ(update->payload, json(R"({"id":"dev.a.b/x"})"));
    EXPECT_FALSE(VeskUpdateNotification::read(json(R"({"extensionId":"dev.a.b"})")).ok());

    auto end = VeskEndNotification::read(json(R"({"extensionId":"e","id":"e/c","seq":12})"));
    ASSERT_TRUE(end.ok());
    EXPECT_EQ(end->seq, 12);
    EXPECT_EQ(end->state, std::nullopt);
    EXPECT_EQ(end->dismissAfter, std::nullopt);
    auto full = VeskEndNotification::read(
        json(R"({"extensionId":"e","id":"e/c","seq":3,"state":"success","dismissAfter":4.5})"));
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(full->state, VeskState::Success);
    EXPECT_EQ(full->dismissAfter, 4.5);
    const char* dropped[] = {
        R"({"extensionId":"e","id":"e/c"})",
        R"({"extensionId":"e","id":"e/c","seq":1.5})",
        R"({"extensionId":"e","id":"e/c","seq":1e300})",
        R"({"extensionId":"e","id":"e/c","seq":1,"state":"Success"})",
        R"({"id":"e/c","seq":1})",
    };
    for (const char* text : dropped) EXPECT_FALSE(VeskEndNotification::read(json(text)).ok()) << text;

    auto remove = VeskRemoveNotification::read(json(R"({"extensionId":"e","id":"e/c"})"));
    ASSERT_TRUE(remove.ok());
    EXPECT_EQ(remove->id, "e/c");
}

TEST(RuntimeNotifications, StatusToolsWebhookAndLog) {
    auto status = ExtensionStatusNotification::read(
        json(R"({"extensionId":"e","status":"crashed","heapUsed":1048576,"cpuMs":12.5,"error":"TypeError"})"));
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(status->status, "crashed");
    EXPECT_EQ(status->heapUsed, 1048576);
    EXPECT_EQ(status->cpuMs, 12.5);
    EXPECT_EQ(status->error, "TypeError");
    EXPECT_TRUE(ExtensionStatusNotification::read(json(R"({"extensionId":"e","status":"warming"})")).ok());
    EXPECT_FALSE(ExtensionStatusNotification::read(json(R"({"extensionId":"e","status":"idle","cpuMs":"1"})")).ok());

    auto tools = ExtensionToolsNotification::read(json(R"({"extensionId":"e","tools":[{"id":"t"},7]})"));
    ASSERT_TRUE(tools.ok());
    EXPECT_EQ(tools->tools.size(), 2u);
    EXPECT_FALSE(ExtensionToolsNotification::read(json(R"({"extensionId":"e","tools":{}})")).ok());

    auto respond = WebhookRespondNotification::read(json(R"({"replyId":"r","status":200,"body":{"ok":1}})"));
    ASSERT_TRUE(respond.ok());
    EXPECT_EQ(respond->status, 200);
    EXPECT_EQ(respond->body, json(R"({"ok":1})"));
    EXPECT_EQ(WebhookRespondNotification::read(json(R"({"replyId":"r","status":204,"body":null})"))->body,
              std::nullopt);
    EXPECT_FALSE(WebhookRespondNotification::read(json(R"({"replyId":"r","status":"200"})")).ok());

    auto own = LogNotification::read(json(R"({"level":"warn","message":"runtime says"})"));
    ASSERT_TRUE(own.ok());
    EXPECT_EQ(own->extensionId, std::nullopt);
    EXPECT_EQ(own->message, "runtime says");
    EXPECT_FALSE(LogNotification::read(json(R"({"level":"warn"})")).ok());
}

TEST(RuntimeNotifications, HostRequestParams) {
    EXPECT_EQ(HostOpenURLParams::read(json(R"({"url":"https://x.test"})"))->url, "https://x.test");
    EXPECT_FALSE(HostOpenURLParams::read(json(R"({"url":5})")).ok());
    auto notify = HostNotifyParams::read(json(R"({"title":"Done"})"));
    ASSERT_TRUE(notify.ok());
    EXPECT_EQ(notify->body, std::nullopt);
    EXPECT_FALSE(HostNotifyParams::read(JSONValue()).ok());
    auto files = HostFilesRequestParams::read(json(R"({"extensionId":"e","path":"~/Documents"})"));
    ASSERT_TRUE(files.ok());
    EXPECT_EQ(files->path, "~/Documents");
}

TEST(RuntimeReplies, CodesAndTexts) {
    EXPECT_EQ(kUnknownMethodCode, -32601);
    EXPECT_EQ(kInvalidParamsCode, -32602);
    EXPECT_EQ(kCouldNotDoCode, -32000);
    EXPECT_EQ(kRenewalFailedCode, -32001);
    EXPECT_EQ(unknownMethodMessage("host.oauth.frobnicate"), "unknown method host.oauth.frobnicate");
    EXPECT_EQ(notAValueMessage("units"), "not a value units can take");
    EXPECT_EQ(kSignInDidNotStartMessage, "couldn\u2019t start signing in");
    EXPECT_EQ(kRenewalFailedMessage, "couldn\u2019t renew the sign-in");
}

TEST(RuntimeProcessErrors, Texts) {
    EXPECT_EQ(RuntimeProcessError::terminated(15).description(), "The runtime process exited (status 15).");
    EXPECT_EQ(RuntimeProcessError::rpc(-32602, "invalid params").description(), "Runtime error -32602: invalid params");
    EXPECT_EQ(RuntimeProcessError::notRunning().description(), "The runtime process isn\u2019t running.");
    EXPECT_EQ(RuntimeProcessError::timedOut().description(), "The runtime didn\u2019t respond in time.");
    EXPECT_NE(RuntimeProcessError::rpc(1, "a"), RuntimeProcessError::rpc(2, "a"));
    EXPECT_NE(RuntimeProcessError::terminated(0), RuntimeProcessError::notRunning());
}

}  // namespace runtime_messages_test
}  // namespace nimbril::testing
