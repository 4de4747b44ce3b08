#include "tests/runtime/host_test_support.h"

namespace nimbril::testing {
namespace host_hooks_test {

// Hook events posted to the local API, through the real server, to the host and a fake runtime.
class HostHooks : public HostTest {
protected:
    FakeRuntime& readyWithHooks() {
        writeUser("dev.example.hooked", "Hooked", {{"triggers", {{"webhook", true}}}});
        writeUser("dev.example.plain", "Plain", {{"triggers", {{"webhook", false}}}});
        writeUser("dev.example.off", "Off", {{"triggers", {{"webhook", true}}}});
        enabledFlags->set("dev.example.off", false);
        makeHost();
        host->onHookEvent = [this](const std::string& id) { told.push_back(id); };
        FakeRuntime& runtime = startReady();
        settle(runtime);
        return runtime;
    }

    // A host of its own for each case of a table.
    FakeRuntime& readyWithHooksAnew() {
        host.reset();
        runtimes.clear();
        told.clear();
        std::filesystem::remove_all(userFolder());
        return readyWithHooks();
    }

    std::shared_ptr<FakeConnection> post(const std::string& target, const std::string& body) {
        WebhookServer& server = *host->webhookServer();
        auto connection = std::make_shared<FakeConnection>();
        auto id = server.accept(connection);
        server.received(id, "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                server.token() + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                                body);
        return connection;
    }

    std::vector<const FakeRuntime::Request*> events(FakeRuntime& runtime) const {
        std::vector<const FakeRuntime::Request*> found;
        for (const auto& request : runtime.requests)
            if (request.method == "extension.event") found.push_back(&request);
        return found;
    }

    std::vector<std::string> told;
};

TEST_F(HostHooks, EachSituationGetsItsAnswer) {
    struct Case {
        const char* name;
        std::string target;
        bool sent;  // reached the runtime
        std::optional<RuntimeResult> runtimeAnswer;
        int status;
        const char* body;  // none: still waiting
    };
    const Case cases[] = {
        {"unknown", "/v1/hooks/dev.example.nobody", false, std::nullopt, 404, R"({"error":"unknown extension"})"},
        {"no trigger", "/v1/hooks/dev.example.plain", false, std::nullopt, 403,
         R"({"error":"extension does not accept webhooks"})"},
        {"disabled", "/v1/hooks/dev.example.off", false, std::nullopt, 503, R"({"error":"extension not running"})"},
        {"accepted", "/v1/hooks/dev.example.hooked", true, ok(json("true")), 202, "{}"},
        {"waits", "/v1/hooks/dev.example.hooked?await=30", true, ok(), 0, nullptr},
        {"slow", "/v1/hooks/dev.example.hooked?await=30", true, RuntimeResult(RuntimeProcessError::timedOut()), 500,
         R"({"error":"timedOut"})"},
        {"refused", "/v1/hooks/dev.example.hooked", true, RuntimeResult(RuntimeProcessError::rpc(-32000, "not loaded")),
         500, R"x({"error":"rpc(-32000, not loaded)"})x"},
        {"gone", "/v1/hooks/dev.example.hooked", true, RuntimeResult(RuntimeProcessError::notRunning()), 500,
         R"({"error":"notRunning"})"},
        {"not loaded in the runtime", "/v1/hooks/dev.example.hooked?await=30", true,
         RuntimeResult(RuntimeProcessError::rpc(-32602, "dev.example.hooked is not loaded")), 503,
         R"({"error":"extension not running"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRuntime& runtime = readyWithHooksAnew();
        auto connection = post(c.target, R"({"tool":"Bash"})");
        ASSERT_EQ(events(runtime).size(), c.sent ? 1u : 0u);
        EXPECT_EQ(told, c.sent ? std::vector<std::string>{"dev.example.hooked"} : std::vector<std::string>{});
        if (c.runtimeAnswer) {
            EXPECT_FALSE(connection->sent.has_value());
            runtime.answer("extension.event", *c.runtimeAnswer);
        }
        if (!c.body) {
            EXPECT_FALSE(connection->sent.has_value());
            continue;
        }
        Response response = parseResponse(connection->sent.value_or(""));
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, json(c.body));
    }
}

TEST_F(HostHooks, TheEventCarriesTheBodyAndTheMomentAndWaitsAsLongAsItsClientDoes) {
    FakeRuntime& runtime = readyWithHooks();
    post("/v1/hooks/dev.example.hooked", R"({"tool":"Bash"})");
    post("/v1/hooks/dev.example.hooked?await=5", "not json");
    auto sent = events(runtime);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->params, json(R"({"id":"dev.example.hooked","event":{"type":"webhook","body":{"tool":"Bash"},)"
                                    R"("receivedAt":"2023-11-14T22:13:20Z"}})"));
    EXPECT_EQ(sent[0]->timeoutSeconds, 10);
    EXPECT_EQ(sent[1]->params.find("event")->find("body")->isNull(), true);
    ASSERT_NE(sent[1]->params.find("replyId"), nullptr);
    EXPECT_EQ(sent[1]->timeoutSeconds, 2);
    EXPECT_EQ(*sent[1]->params.find("event")->find("waitSeconds"), JSONValue(5.0));
    EXPECT_EQ(sent[0]->params.find("event")->find("waitSeconds"), nullptr) << "nobody waits for it";
}

TEST_F(HostHooks, AnEventForAnExtensionBeingLoadedWaitsForTheLoadThenIsTakenOrRefused) {
    enum class Then { loaded, loadFailed, turnedOff, runtimeCrashed, loadTooSlow };
    struct Case {
        const char* name;
        const char* target;
        bool loadSent;  // the event came once the load had been sent, not before
        Then then;
        int status;  // 0: held for the extension's answer
    };
    const Case cases[] = {
        {"loaded, event first", "/v1/hooks/dev.example.off", false, Then::loaded, 202},
        {"loaded, load first", "/v1/hooks/dev.example.off", true, Then::loaded, 202},
        {"loaded, waiting sender", "/v1/hooks/dev.example.off?await=30", false, Then::loaded, 0},
        {"load failed", "/v1/hooks/dev.example.off", true, Then::loadFailed, 503},
        {"turned off meanwhile", "/v1/hooks/dev.example.off?await=30", false, Then::turnedOff, 503},
        {"runtime crashed", "/v1/hooks/dev.example.off", true, Then::runtimeCrashed, 503},
        {"load too slow", "/v1/hooks/dev.example.off", true, Then::loadTooSlow, 503},
        {"load too slow, waiting sender", "/v1/hooks/dev.example.off?await=30", true, Then::loadTooSlow, 503},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRuntime& runtime = readyWithHooksAnew();
        host->setEnabled(true, "dev.example.off");
        if (c.loadSent) scheduler.runDue();
        auto connection = post(c.target, R"({"tool":"Bash"})");
        if (!c.loadSent) scheduler.runDue();
        ASSERT_EQ(runtime.methods("dev.example.off"), std::vector<std::string>{"extension.load"});
        EXPECT_TRUE(told.empty()) << "nothing is told of an event that has not reached its extension";
        EXPECT_FALSE(connection->sent.has_value());
        const bool waits = std::string_view(c.target).find("await") != std::string_view::npos;
        switch (c.then) {
            case Then::loaded:
                runtime.answer("extension.load", ok());
                break;
            case Then::loadFailed:
                runtime.answer("extension.load", RuntimeResult(RuntimeProcessError::rpc(-32000, "SyntaxError")));
                break;
            case Then::turnedOff:
                host->setEnabled(false, "dev.example.off");
                break;
            case Then::runtimeCrashed:
                runtime.send(RuntimeCrashed{RuntimeProcessError::terminated(1)});
                break;
            case Then::loadTooSlow:
                scheduler.advance(waits ? 1.9 : 9.9);
                EXPECT_FALSE(connection->sent.has_value()) << "gave up before its time";
                scheduler.advance(0.2);
                break;
        }
        const auto sent = events(runtime);
        if (c.then == Then::loaded) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(*sent[0]->params.find("id"), JSONValue("dev.example.off"));
            EXPECT_EQ(told, std::vector<std::string>{"dev.example.off"});
            runtime.answer("extension.event", ok());
        } else if (c.then == Then::loadFailed) {
            // The runtime has no such extension: its answer says so.
            ASSERT_EQ(sent.size(), 1u);
            runtime.answer("extension.event",
                           RuntimeResult(RuntimeProcessError::rpc(-32602, "dev.example.off is not loaded")));
        } else {
            EXPECT_TRUE(sent.empty());
        }
        if (c.status == 0) {
            EXPECT_FALSE(connection->sent.has_value());
            continue;
        }
        Response response = parseResponse(connection->sent.value_or(""));
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, json(c.status == 202 ? "{}" : R"({"error":"extension not running"})"));
    }
}

TEST_F(HostHooks, EventsBeforeTheLoadsAfterTheRuntimeIsReadyWaitEachForItsOwn) {
    writeUser("dev.example.first", "First", {{"triggers", {{"webhook", true}}}});
    writeUser("dev.example.second", "Second", {{"triggers", {{"webhook", true}}}});
    makeHost();
    FakeRuntime& runtime = startReady();
    auto first = post("/v1/hooks/dev.example.first", "{}");
    auto second = post("/v1/hooks/dev.example.second", "{}");
    scheduler.runDue();
    EXPECT_TRUE(events(runtime).empty());
    runtime.answer("extension.load", ok());
    ASSERT_EQ(events(runtime).size(), 1u);
    EXPECT_EQ(*events(runtime)[0]->params.find("id"), JSONValue("dev.example.first"));
    runtime.answerAll("extension.run", ok());
    runtime.answer("extension.load", ok());
    ASSERT_EQ(events(runtime).size(), 2u);
    EXPECT_EQ(runtime.answerAll("extension.event", ok()), 2);
    EXPECT_EQ(parseResponse(first->sent.value_or("")).status, 202);
    EXPECT_EQ(parseResponse(second->sent.value_or("")).status, 202);
}

TEST_F(HostHooks, AHeldEventIsAnsweredByTheExtension) {
    FakeRuntime& runtime = readyWithHooks();
    auto waiting = post("/v1/hooks/dev.example.hooked?await=30", "{}");
    runtime.answer("extension.event", ok());
    const JSONValue replyId = *events(runtime)[0]->params.find("replyId");
    EXPECT_FALSE(waiting->sent.has_value());
    runtime.send(RuntimeNotification{
        "webhook.respond",
        JSONValue::object({{"replyId", replyId}, {"status", 200.0}, {"body", json(R"({"decision":"allow"})")}})});
    Response response = parseResponse(waiting->sent.value_or(""));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, json(R"({"decision":"allow"})"));
}

TEST_F(HostHooks, BeforeTheRuntimeIsReadyNothingIsSent) {
    writeUser("dev.example.hooked", "Hooked", {{"triggers", {{"webhook", true}}}});
    makeHost();
    host->start();
    auto connection = post("/v1/hooks/dev.example.hooked", "{}");
    EXPECT_EQ(parseResponse(connection->sent.value_or("")).body, json(R"({"error":"extension not running"})"));
    EXPECT_TRUE(runtimes.front()->requests.empty());
}

TEST_F(HostHooks, AnEventThatOutlivesTheHostIsRefused) {
    readyWithHooks();
    auto dispatch = host->webhookServer()->onHookEvent;
    host.reset();
    std::optional<HookDispatch> answer;
    dispatch("dev.example.hooked", JSONValue(), std::nullopt, 0, [&](HookDispatch d) { answer = d; });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 503);
    EXPECT_EQ(answer->body, json(R"({"error":"host unavailable"})"));
}

TEST_F(HostHooks, AnAgentsTitleLendsItsExtensionsLook) {
    writeBundled("dev.nimbril.claude-code", "Claude Code", {{"icon", "terminal.fill"}, {"color", " Green "}});
    writeBundled("dev.nimbril.codex", "Twin", {{"color", "no such tint"}});
    writeBundled("dev.nimbril.cursor", "Twin", {{"icon", "cursorarrow"}});
    writeUser("dev.example.other", "Other Agent", {{"icon", "star"}});
    makeHost();
    host->start();
    std::optional<std::string> firstTwinIcon;
    for (const InstalledExtension& e : host->extensions())
        if (e.manifest.title == "Twin") {
            firstTwinIcon = e.manifest.icon;
            break;
        }
    struct Case {
        std::optional<std::string> sender;
        VeskSource source;
    };
    const Case cases[] = {
        {std::nullopt, plainWebhookSource()},
        {"claude code", {"webhook", "Claude Code", std::string("terminal.fill"), IconTint::Green}},
        {"CLAUDE CODE", {"webhook", "Claude Code", std::string("terminal.fill"), IconTint::Green}},
        {"Other Agent", {"webhook", "Other Agent", std::nullopt, std::nullopt}},
        {"Someone", {"webhook", "Someone", std::nullopt, std::nullopt}},
        {"twin", {"webhook", "Twin", firstTwinIcon, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender.value_or("<none>"));
        EXPECT_EQ(host->webhookSource(c.sender), c.source);
    }
}

}  // namespace host_hooks_test
}  // namespace nimbril::testing
