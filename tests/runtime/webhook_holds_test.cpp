#include "webhook_test_support.h"

#include "app/runtime/webhook_reply.h"

namespace nimbril::testing {
namespace webhook_holds_test {

constexpr const char* kQuestion =
    R"({"layout":"progress","data":{},"id":"q","title":"Deploy?","actions":[{"id":"yes","label":"Yes"},{"id":"docs","label":"Docs","url":"https://example.com"}]})";

class Holds : public WebhookServerFixture {
protected:
    void SetUp() override {
        server->onIngestVesks = [this](std::vector<VeskPayload> payloads, std::optional<std::string>) {
            // The hold must already be there when the card reaches the store.
            heldWhenIngested.push_back(server->heldCount());
            for (auto& payload : payloads) ingested.push_back(payload.id);
        };
        server->onRemoveVesk = [this](const std::string& id) { removed.push_back(id); };
        server->onEndVesk = [this](const std::string& id, std::optional<VeskState>, std::optional<double>) {
            ended.push_back(id);
        };
        startServer();
    }

    std::shared_ptr<FakeConnection> ask(const std::string& await, const std::string& body = kQuestion) {
        return send("POST", "/v1/vesks?await=" + await, body);
    }

    static VeskAction action(const std::string& id, const std::string& label) {
        VeskAction pressed;
        pressed.id = id;
        pressed.label = label;
        return pressed;
    }

    std::vector<std::size_t> heldWhenIngested;
    std::vector<std::string> ingested;
    std::vector<std::string> removed;
    std::vector<std::string> ended;
};

TEST_F(Holds, RefusalsOfAWaitingPost) {
    struct Case {
        std::string await;
        std::string body;
        const char* error;
    };
    const Case cases[] = {
        {"0", "", "await must be a number of seconds"},
        {"-5", "", "await must be a number of seconds"},
        {"abc", "", "await must be a number of seconds"},
        {"inf", "", "await must be a number of seconds"},
        {"nan", kQuestion, "await must be a number of seconds"},
        {"", kQuestion, "await must be a number of seconds"},
        {"30", "", "invalid JSON body"},
        {"30", std::string("[") + kQuestion + "," + kQuestion + "]", "await takes a single payload"},
        {"30",
         R"({"layout":"progress","data":{},"title":"Q","actions":[{"id":"a","label":"A","url":"https://example.com"}]})",
         "await needs a button to answer with: one without url or copy"},
        {"30", R"({"layout":"progress","data":{},"title":"Q","actions":[{"id":"a","label":"A","copy":"text"}]})",
         "await needs a button to answer with: one without url or copy"},
        {"30", R"({"layout":"progress","data":{},"title":"Q"})",
         "await needs a button to answer with: one without url or copy"},
    };
    for (const Case& c : cases) {
        Response response = parseResponse(ask(c.await, c.body)->sent.value_or(""));
        EXPECT_EQ(response.status, 400) << c.await << " " << c.body;
        EXPECT_EQ(errorOf(response), c.error) << c.await << " " << c.body;
    }
    EXPECT_TRUE(ingested.empty());
    EXPECT_EQ(server->heldCount(), 0u);
    // An array of one is a single payload.
    EXPECT_FALSE(ask("30", std::string("[") + kQuestion + "]")->sent.has_value());
}

TEST_F(Holds, APressAnswersOnceAndTheCardLeaves) {
    auto waiting = ask("30");
    EXPECT_FALSE(waiting->sent.has_value());
    EXPECT_EQ(ingested, (std::vector<std::string>{"webhook/q"}));
    EXPECT_EQ(heldWhenIngested, (std::vector<std::size_t>{1}));

    EXPECT_TRUE(server->answer("webhook/q", action("yes", "Yes"), std::nullopt));
    Response answered = parseResponse(waiting->sent.value_or(""));
    EXPECT_EQ(answered.status, 200);
    EXPECT_EQ(answered.body, JSONValue::object({{"id", "webhook/q"}, {"action", "yes"}, {"label", "Yes"}}));
    EXPECT_EQ(removed, (std::vector<std::string>{"webhook/q"}));

    // Nothing waits any more: a second press, the timer and a hang-up change nothing.
    EXPECT_FALSE(server->answer("webhook/q", action("yes", "Yes"), std::nullopt));
    scheduler.advance(60);
    server->peerClosed(idOf(waiting));
    EXPECT_EQ(waiting->closeCalls, 1);
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(Holds, AReplyCarriesTheTypedText) {
    auto waiting = ask(
        "30",
        R"({"layout":"progress","data":{},"id":"r","title":"Name?","actions":[{"id":"send","label":"Send","input":"text"}]})");
    EXPECT_TRUE(server->answer("webhook/r", action("send", "Send"), std::string("Ada")));
    EXPECT_EQ(parseResponse(waiting->sent.value_or("")).body,
              JSONValue::object({{"id", "webhook/r"}, {"action", "send"}, {"label", "Send"}, {"input", "Ada"}}));
}

TEST_F(Holds, TimeRunsOutWith204AndTheCardLeaves) {
    auto waiting = ask("900");  // capped at 600 seconds
    scheduler.advance(599.9);
    EXPECT_FALSE(waiting->sent.has_value());
    scheduler.advance(0.1);
    Response timedOut = parseResponse(waiting->sent.value_or(""));
    EXPECT_EQ(timedOut.status, 204);
    EXPECT_TRUE(timedOut.rawBody.empty());
    EXPECT_EQ(removed, (std::vector<std::string>{"webhook/q"}));
    EXPECT_FALSE(server->answer("webhook/q", action("yes", "Yes"), std::nullopt));

    // A short wait is not rounded away.
    auto brief = ask("0.5");
    scheduler.advance(0.5);
    EXPECT_EQ(parseResponse(brief->sent.value_or("")).status, 204);
}

TEST_F(Holds, ANewerWaitingPostReplacesTheOlder) {
    auto first = ask("30");
    auto second = ask("30");
    Response gone = parseResponse(first->sent.value_or(""));
    EXPECT_EQ(gone.status, 410);
    EXPECT_EQ(errorOf(gone), "gone");
    EXPECT_FALSE(second->sent.has_value());
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(server->answer("webhook/q", action("yes", "Yes"), std::nullopt));
    EXPECT_EQ(parseResponse(second->sent.value_or("")).status, 200);
}

TEST_F(Holds, EndingOrDeletingTheCardReleasesTheWait) {
    struct Case {
        const char* method;
        const char* target;
    };
    const Case cases[] = {{"POST", "/v1/vesks/q/end"}, {"DELETE", "/v1/vesks/q"}, {"DELETE", "/v1/vesks/webhook%2Fq"}};
    for (const Case& c : cases) {
        auto waiting = ask("30");
        Response own = call(c.method, c.target);
        EXPECT_EQ(own.status, 200) << c.target;
        EXPECT_EQ(parseResponse(waiting->sent.value_or("")).status, 410) << c.target;
    }
    // Dismissing it in the notch does the same.
    auto waiting = ask("30");
    server->releaseHolds("webhook/q");
    EXPECT_EQ(parseResponse(waiting->sent.value_or("")).status, 410);
    EXPECT_EQ(server->heldCount(), 0u);
}

TEST_F(Holds, AClientThatHangsUpTakesItsCardAlong) {
    auto waiting = ask("30");
    server->received(idOf(waiting), "ignored bytes after the request");
    EXPECT_FALSE(waiting->sent.has_value());
    server->peerClosed(idOf(waiting));
    EXPECT_TRUE(waiting->closed);
    EXPECT_EQ(removed, (std::vector<std::string>{"webhook/q"}));
    EXPECT_EQ(server->heldCount(), 0u);
    EXPECT_EQ(server->connectionCount(), 0u);
}

TEST_F(Holds, HeldRequestsCountAgainstTheConnectionLimit) {
    std::vector<std::shared_ptr<FakeConnection>> waiting;
    for (int i = 0; i < 256; ++i)
        waiting.push_back(ask("30", R"({"layout":"progress","data":{},"id":"q)" + std::to_string(i) +
                                        R"(","title":"Q","actions":[{"id":"y","label":"Y"}]})"));
    EXPECT_EQ(server->heldCount(), 256u);
    auto over = connect();
    EXPECT_TRUE(over->closed);
    EXPECT_FALSE(over->sent.has_value());
}

TEST_F(Holds, HookHoldsEndByResolutionOrTime) {
    std::vector<std::string> replyIds;
    server->onHookEvent = [&](const std::string&, JSONValue, std::optional<std::string> replyId, double,
                              std::function<void(HookDispatch)> reply) {
        replyIds.push_back(replyId.value_or(""));
        reply(HookDispatch::held());
    };
    auto resolved = send("POST", "/v1/hooks/x?await=5");
    scheduler.advance(2);
    server->resolveHeld(replyIds[0], 200, JSONValue::object({{"allow", true}}));
    EXPECT_EQ(parseResponse(resolved->sent.value_or("")).body, JSONValue::object({{"allow", true}}));

    auto withoutBody = send("POST", "/v1/hooks/x?await=5");
    server->resolveHeld(replyIds[1], 201, std::nullopt);
    EXPECT_EQ(parseResponse(withoutBody->sent.value_or("")).rawBody, "{}");

    auto late = send("POST", "/v1/hooks/x?await=5");
    scheduler.advance(5);
    EXPECT_EQ(parseResponse(late->sent.value_or("")).status, 204);
    server->resolveHeld(replyIds[2], 200, JSONValue());  // ignored
    EXPECT_EQ(late->closeCalls, 1);

    auto capped = send("POST", "/v1/hooks/x?await=9999");
    scheduler.advance(599);
    EXPECT_FALSE(capped->sent.has_value());
    scheduler.advance(1);
    EXPECT_EQ(parseResponse(capped->sent.value_or("")).status, 204);

    // Negative waits are held for no time at all; the hook client hanging up is not watched.
    auto negative = send("POST", "/v1/hooks/x?await=-3");
    server->peerClosed(idOf(negative));
    EXPECT_FALSE(negative->closed);
    scheduler.runDue();
    EXPECT_TRUE(negative->closed);
    EXPECT_TRUE(removed.empty());
}

TEST_F(Holds, AnExtensionAnsweringBeforeTheHostReportsTheHoldIsNotLost) {
    std::function<void(HookDispatch)> pending;
    server->onHookEvent = [&](const std::string&, JSONValue, std::optional<std::string> replyId, double,
                              std::function<void(HookDispatch)> reply) {
        // The extension's answer arrives while the host still waits for the runtime's confirmation.
        server->resolveHeld(*replyId, 200, JSONValue::object({{"early", true}}));
        pending = std::move(reply);
    };
    auto connection = send("POST", "/v1/hooks/x?await=30");
    EXPECT_FALSE(connection->sent.has_value());
    pending(HookDispatch::held());
    EXPECT_EQ(parseResponse(connection->sent.value_or("")).body, JSONValue::object({{"early", true}}));
    EXPECT_EQ(server->heldCount(), 0u);
}

TEST_F(Holds, StopEndsEveryHoldWithoutSendingAnything) {
    auto card = ask("30");
    server->onHookEvent = [](const std::string&, JSONValue, std::optional<std::string>, double,
                             std::function<void(HookDispatch)> reply) { reply(HookDispatch::held()); };
    auto hook = send("POST", "/v1/hooks/x?await=30");
    server->stop();
    EXPECT_TRUE(card->closed);
    EXPECT_TRUE(hook->closed);
    EXPECT_FALSE(card->sent.has_value());
    EXPECT_FALSE(hook->sent.has_value());
    EXPECT_EQ(server->heldCount(), 0u);
    EXPECT_FALSE(server->answer("webhook/q", action("yes", "Yes"), std::nullopt));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_TRUE(removed.empty());
}

}  // namespace webhook_holds_test
}  // namespace nimbril::testing
