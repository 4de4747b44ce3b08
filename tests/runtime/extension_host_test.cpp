#include "tests/runtime/host_test_support.h"

#include "app/platform/log.h"

namespace nimbril::testing {
namespace extension_host_test {

// The host's local HTTP API over the real store and a fake transport.
class Host : public HostTest {
protected:
    void SetUp() override {
        makeHost();
        host->startWithoutRuntime();
        ASSERT_NE(host->webhookServer(), nullptr);
        ASSERT_EQ(host->webhookPort(), 47811);
    }

    std::shared_ptr<FakeConnection> send(const std::string& method, const std::string& target,
                                         const std::string& body = "") {
        WebhookServer& server = *host->webhookServer();
        auto connection = std::make_shared<FakeConnection>();
        auto id = server.accept(connection);
        server.received(id, method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                server.token() + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                                body);
        return connection;
    }

    static std::string card(const std::string& id, const std::string& extra = "") {
        return R"({"id":")" + id + R"(","title":"Card )" + id + R"(","layout":"progress","data":{})" + extra + "}";
    }
};

TEST_F(Host, PostedCardsReachTheStoreUnderTheirSender) {
    EXPECT_EQ(parseResponse(send("POST", "/v1/vesks?from=Claude%20Code", card("a"))->sent.value_or("")).status, 200);
    EXPECT_EQ(parseResponse(send("POST", "/v1/vesks", card("b"))->sent.value_or("")).status, 200);
    scheduler.advance(2);
    auto a = store.vesk("webhook/a");
    auto b = store.vesk("webhook/b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->source, (VeskSource{"webhook", "Claude Code", std::nullopt, std::nullopt}));
    EXPECT_EQ(b->source, plainWebhookSource());
    EXPECT_EQ(b->source.icon, "antenna.radiowaves.left.and.right");
    EXPECT_EQ(b->payload.title, "Card b");
}

TEST_F(Host, EndsCarryTheNewestSequenceAndATimerSafeDelay) {
    send("POST", "/v1/vesks", card("long", R"(,"seq":5)"));
    send("POST", "/v1/vesks", card("now", R"(,"seq":9)"));
    scheduler.advance(2);
    EXPECT_EQ(parseResponse(
                  send("POST", "/v1/vesks/long/end", R"({"state":"success","dismissAfter":1e300})")->sent.value_or(""))
                  .status,
              200);
    EXPECT_EQ(parseResponse(send("POST", "/v1/vesks/now/end", R"({"dismissAfter":-5})")->sent.value_or("")).status,
              200);
    scheduler.advance(1);
    auto ended = store.vesk("webhook/long");
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->isEnded);
    EXPECT_EQ(ended->payload.state, VeskState::Success);
    scheduler.advance(24 * 3600);
    EXPECT_TRUE(store.vesk("webhook/long"));
    EXPECT_FALSE(store.vesk("webhook/now"));  // a negative delay is no delay
    // An end for a card the store never saw is harmless.
    EXPECT_EQ(parseResponse(send("POST", "/v1/vesks/never/end")->sent.value_or("")).status, 200);
}

TEST_F(Host, DeleteRemovesTheCard) {
    send("POST", "/v1/vesks", card("gone"));
    scheduler.advance(2);
    ASSERT_TRUE(store.vesk("webhook/gone"));
    EXPECT_EQ(parseResponse(send("DELETE", "/v1/vesks/gone")->sent.value_or("")).status, 200);
    scheduler.advance(1);
    EXPECT_FALSE(store.vesk("webhook/gone"));
}

TEST_F(Host, APressAnswersTheWaitingRequestAndTheCardLeaves) {
    auto waiting = send("POST", "/v1/vesks?await=60", card("q", R"(,"actions":[{"id":"yes","label":"Yes"}])"));
    scheduler.advance(1);
    auto question = store.vesk("webhook/q");
    ASSERT_TRUE(question);
    EXPECT_FALSE(waiting->sent.has_value());
    host->perform(question->payload.actions.front(), *question, std::nullopt);
    EXPECT_EQ(parseResponse(waiting->sent.value_or("")).body,
              JSONValue::object({{"id", "webhook/q"}, {"action", "yes"}, {"label", "Yes"}}));
    scheduler.advance(1);
    EXPECT_FALSE(store.vesk("webhook/q"));
}

TEST_F(Host, APressWithNobodyWaitingShowsTheCardAsBefore) {
    send("POST", "/v1/vesks", card("free", R"(,"actions":[{"id":"yes","label":"Yes"}])"));
    scheduler.advance(2);
    auto card = store.vesk("webhook/free");
    ASSERT_TRUE(card);
    host->perform(card->payload.actions.front(), *card, std::nullopt);
    auto after = store.vesk("webhook/free");
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->pressed.empty());
}

TEST_F(Host, DismissingACardReleasesItsWait) {
    auto waiting = send("POST", "/v1/vesks?await=60", card("d", R"(,"actions":[{"id":"ok","label":"OK"}])"));
    host->dismissedWebhookVesk("webhook/d");
    EXPECT_EQ(parseResponse(waiting->sent.value_or("")).status, 410);
}

TEST_F(Host, StopEndsHoldsAndAFailedStartIsLogged) {
    auto waiting = send("POST", "/v1/vesks?await=60", card("s", R"(,"actions":[{"id":"ok","label":"OK"}])"));
    host->stop();
    EXPECT_TRUE(waiting->closed);
    EXPECT_FALSE(waiting->sent.has_value());
    EXPECT_FALSE(host->webhookPort());

    std::vector<LogRecord> records;
    LogSink previous = setLogSink([&](const LogRecord& record) { records.push_back(record); });
    for (std::uint16_t port = 47811; port <= 47830; ++port) listener.taken.insert(port);
    ExtensionHost other(store, services());
    other.startWithoutRuntime();
    setLogSink(previous);
    EXPECT_FALSE(other.webhookPort());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, LogLevel::Error);
    EXPECT_EQ(records[0].message, "Webhook server failed to start: Address already in use (port 47830)");
}

}  // namespace extension_host_test
}  // namespace nimbril::testing
