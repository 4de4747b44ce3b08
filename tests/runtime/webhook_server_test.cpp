#include "webhook_test_support.h"

#include "app/platform/background_work.h"
#include "app/platform/files/atomic_file.h"
#include "app/runtime/webhook_reply.h"

#include <sys/stat.h>
#include "tests/support/result_assertions.h"

namespace nimbril::testing {
namespace webhook_server_test {

using Server = WebhookServerFixture;

TEST_F(Server, StartWritesTheEndpointFileWithANewTokenAndMode0600) {
    startServer();
    EXPECT_EQ(server->port(), 47811);
    const std::string token = server->token();
    ASSERT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);

    const auto file = m_folder / "support" / "webhook.json";
    std::string contents;
    ASSERT_TRUE(readWholeFile(file, contents));
    EXPECT_EQ(contents, R"({"port":47811,"token":")" + token + "\"}");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    // A new start after a stop binds again with a new token; the file follows.
    server->stop();
    startServer();
    EXPECT_NE(server->token(), token);
    ASSERT_TRUE(readWholeFile(file, contents));
    EXPECT_NE(contents.find(server->token()), std::string::npos);
}

TEST_F(Server, SkipsTheOAuthPortAndTriesTwentyCandidates) {
    listener.taken = {47811};
    startServer();
    EXPECT_EQ(server->port(), 47813);
    EXPECT_EQ(listener.tried, (std::vector<std::uint16_t>{47811, 47813}));

    auto second = std::make_unique<WebhookServer>(m_folder / "other.json", "1", listener, scheduler, clock);
    listener.tried.clear();
    for (std::uint16_t port = 47811; port <= 47830; ++port) listener.taken.insert(port);
    auto started = second->start(47811, 20);
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(listener.tried.size(), 19u);
    EXPECT_EQ(listener.tried.back(), 47830);
    EXPECT_EQ(started.error().code, WebhookServerError::Code::Listener);
    EXPECT_EQ(started.error().logText(), "Address already in use (port 47830)");
    EXPECT_FALSE(second->port());
}

TEST_F(Server, StartWhileServingKeepsPortAndToken) {
    startServer();
    const std::string token = server->token();
    listener.tried.clear();
    EXPECT_TRUE(succeeded(server->start(50000, 1)));
    EXPECT_TRUE(listener.tried.empty());
    EXPECT_EQ(server->port(), 47811);
    EXPECT_EQ(server->token(), token);
}

TEST_F(Server, AnEndpointFileThatCannotBeWrittenLeavesNoListenerServing) {
    // A regular file where the support folder should be: the folder cannot be made.
    ASSERT_TRUE(succeeded(writeFileAtomically(m_folder / "support", "x")));
    auto started = server->start(47811, 3);
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().code, WebhookServerError::Code::Folder);
    EXPECT_FALSE(listener.open);
    EXPECT_EQ(listener.closes, 2);  // 47812 is skipped
    EXPECT_FALSE(server->port());
    EXPECT_TRUE(server->token().empty());
    EXPECT_EQ(WebhookServerError{WebhookServerError::Code::NoPortAvailable}.description(),
              "No local port was available for the webhook server.");
    EXPECT_EQ(WebhookServerError{WebhookServerError::Code::ConfigWriteFailed}.description(),
              "Could not write webhook.json.");
}

TEST_F(Server, RequestsBeforeTheFirstStartAreRefused) {
    // The empty token never matches, not even an empty presented token.
    auto connection = sendBytes("GET /v1/health HTTP/1.1\r\nAuthorization: Bearer \r\n\r\n");
    EXPECT_EQ(parseResponse(connection->sent.value_or("")).status, 401);
}

TEST_F(Server, ReplyHeadsAndPhrases) {
    struct Case {
        int status;
        const char* line;
    };
    const Case cases[] = {{200, "HTTP/1.1 200 OK"},
                          {202, "HTTP/1.1 202 Accepted"},
                          {204, "HTTP/1.1 204 No Content"},
                          {400, "HTTP/1.1 400 Bad Request"},
                          {401, "HTTP/1.1 401 Unauthorized"},
                          {404, "HTTP/1.1 404 Not Found"},
                          {408, "HTTP/1.1 408 Request Timeout"},
                          {409, "HTTP/1.1 409 Conflict"},
                          {410, "HTTP/1.1 410 Gone"},
                          {413, "HTTP/1.1 413 Payload Too Large"},
                          {500, "HTTP/1.1 500 Internal Server Error"},
                          {503, "HTTP/1.1 503 Service Unavailable"},
                          {403, "HTTP/1.1 403 OK"}};
    for (const Case& c : cases) EXPECT_EQ(parseResponse(encodeReply(c.status, JSONValue())).statusLine, c.line);

    EXPECT_EQ(
        encodeReply(204, JSONValue::object({{"ignored", true}})),
        "HTTP/1.1 204 No Content\r\nContent-Type: application/json\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(encodeReply(200, JSONValue::object({{"ok", true}})),
              "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\nConnection: close\r\n\r\n"
              "{\"ok\":true}");
    EXPECT_EQ(parseResponse(encodeReply(200, JSONValue(std::nan("")))).rawBody, "{}");
}

TEST_F(Server, ParserRefusalsAnswer400And413) {
    startServer();
    Response tooLarge =
        parseResponse(sendBytes("POST /v1/vesks HTTP/1.1\r\nContent-Length: 1000001\r\n\r\n")->sent.value_or(""));
    EXPECT_EQ(tooLarge.status, 413);
    EXPECT_EQ(errorOf(tooLarge), "body too large");

    Response overlongHead = parseResponse(sendBytes(std::string(16385, 'G'))->sent.value_or(""));
    EXPECT_EQ(overlongHead.status, 400);
    EXPECT_EQ(errorOf(overlongHead), "malformed request");
    EXPECT_EQ(server->connectionCount(), 0u);
}

// A request that arrives a byte at a time is answered as it would be whole, and at the byte
// that decides it: a refused head at its end, whatever follows; a missing token only once the
// whole announced body is there.
TEST_F(Server, ARequestTrickledByteByByteIsAnsweredAsAWholeOne) {
    startServer();
    std::vector<std::string> ingested;
    server->onIngestVesks = [&ingested](std::vector<VeskPayload> payloads, std::optional<std::string>) {
        for (const VeskPayload& payload : payloads) ingested.push_back(payload.id);
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t decidedAt;  // the bytes read when the answer goes out
        int status;
        std::string error;
    };
    const std::string head = "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string card = R"({"layout":"progress","data":{},"id":"trickled","title":"Trickled"})";
    const std::string authorized = requestBytes("POST", "/v1/vesks", card);
    const std::string unauthorized = head + "Content-Length: 40\r\n\r\n" + std::string(40, 'x');
    const std::string overLimit = head + "Content-Length: 1000001\r\n\r\n";
    const std::string negative = head + "Content-Length: -1\r\n\r\n";
    const Case cases[] = {
        {"a card with the token", authorized, authorized.size(), 200, "<no error>"},
        {"no token", unauthorized, unauthorized.size(), 401, "unauthorized"},
        {"a length over the limit, without a token", overLimit + std::string(64, 'x'), overLimit.size(), 413,
         "body too large"},
        {"a negative length", negative + "xx", negative.size(), 400, "malformed request"},
        {"a head that never ends", std::string(16400, 'h'), 16385, 400, "malformed request"},
    };
    for (const Case& c : cases) {
        auto connection = connect();
        std::size_t read = 0;
        while (read < c.bytes.size() && !connection->sent)
            server->received(idOf(connection), c.bytes.substr(read++, 1));
        ASSERT_TRUE(connection->sent.has_value()) << c.name;
        EXPECT_EQ(read, c.decidedAt) << c.name;
        const Response response = parseResponse(*connection->sent);
        EXPECT_EQ(response.status, c.status) << c.name;
        EXPECT_EQ(errorOf(response), c.error) << c.name;
    }
    EXPECT_EQ(ingested, std::vector<std::string>{"webhook/trickled"});
    EXPECT_EQ(server->connectionCount(), 0u);
}

std::string cardsBody(int count, const std::string& prefix) {
    std::string body = "[";
    for (int i = 0; i < count; ++i)
        body += std::string(i ? "," : "") + R"({"layout":"note","data":{"text":"x"},"id":")" + prefix +
                std::to_string(i) + R"(","title":"T"})";
    return body + "]";
}

// A post of many cards reaches the host a slice at a time, each slice a turn of the event loop
// of its own, in the posted order; other requests are answered in between, and the post's own
// answer comes once the last slice is in.
TEST_F(Server, ALargePostReachesTheHostInSlicesAndIsAnsweredAfterTheLast) {
    startServer();
    std::vector<std::size_t> slices;
    std::vector<VeskPayload> ingested;
    server->onIngestVesks = [&](std::vector<VeskPayload> payloads, std::optional<std::string>) {
        slices.push_back(payloads.size());
        for (VeskPayload& payload : payloads) ingested.push_back(std::move(payload));
    };
    auto post = send("POST", "/v1/vesks", cardsBody(300, "c"));
    EXPECT_EQ(slices, std::vector<std::size_t>{WebhookServer::kFirstSlice});
    EXPECT_FALSE(post->sent.has_value());
    EXPECT_EQ(call("GET", "/v1/health").status, 200);
    while (!post->sent && scheduler.pendingCount() > 0) scheduler.runDue();
    // The clock stands still here, so every slice took no time and the next is eight times as large.
    EXPECT_EQ(slices, (std::vector<std::size_t>{64, 236}));
    ASSERT_TRUE(post->sent.has_value());
    const Response answer = parseResponse(*post->sent);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, JSONValue::object({{"ok", true}, {"count", 300.0}}));
    ASSERT_EQ(ingested.size(), 300u);
    for (std::size_t i = 0; i < ingested.size(); ++i) {
        EXPECT_EQ(ingested[i].id, "webhook/c" + std::to_string(i));
        EXPECT_EQ(ingested[i].seq, ingested[0].seq + static_cast<std::int64_t>(i));
    }
}

// Decoded in the background, posts still go one after another: a later post waits for the one
// before, so its cards are stamped after that one's; everything else is answered meanwhile.
TEST_F(Server, PostsDecodedInTheBackgroundKeepTheirOrder) {
    QueuedBackgroundWork background;
    server = std::make_unique<WebhookServer>(m_folder / "support" / "webhook.json", "1.2.3", listener, scheduler, clock,
                                             &background);
    startServer();
    std::vector<VeskPayload> ingested;
    server->onIngestVesks = [&](std::vector<VeskPayload> payloads, std::optional<std::string>) {
        for (VeskPayload& payload : payloads) ingested.push_back(std::move(payload));
    };
    auto first = send("POST", "/v1/vesks", cardsBody(2, "a"));
    auto second = send("POST", "/v1/vesks", cardsBody(1, "b"));
    auto refused = send("POST", "/v1/vesks", "[]");
    EXPECT_EQ(background.pending(), 1u) << "one decoding at a time";
    EXPECT_EQ(call("GET", "/v1/health").status, 200);
    EXPECT_TRUE(ingested.empty());
    background.runNext();
    ASSERT_TRUE(first->sent.has_value());
    EXPECT_EQ(parseResponse(*first->sent).status, 200);
    EXPECT_FALSE(second->sent.has_value());
    background.runAll();
    ASSERT_TRUE(second->sent.has_value());
    EXPECT_EQ(parseResponse(*second->sent).status, 200);
    ASSERT_TRUE(refused->sent.has_value());
    EXPECT_EQ(errorOf(parseResponse(*refused->sent)), "empty payload array");
    ASSERT_EQ(ingested.size(), 3u);
    EXPECT_EQ(ingested[2].id, "webhook/b0");
    EXPECT_EQ(ingested[1].seq, ingested[0].seq + 1);
    EXPECT_EQ(ingested[2].seq, ingested[0].seq + 2);

    // A post whose decoding a stop overtook is dropped, and the next one is stamped as if it had
    // never come.
    auto dropped = send("POST", "/v1/vesks", cardsBody(1, "d"));
    server->stop();
    startServer();
    auto after = send("POST", "/v1/vesks", cardsBody(1, "e"));
    background.runAll();
    EXPECT_FALSE(dropped->sent.has_value());
    ASSERT_TRUE(after->sent.has_value());
    ASSERT_EQ(ingested.size(), 4u);
    EXPECT_EQ(ingested[3].id, "webhook/e0");
    EXPECT_EQ(ingested[3].seq, ingested[0].seq + 3);
}

TEST_F(Server, TheDeadlineCoversTheWholeRequest) {
    startServer();
    auto silent = connect();
    scheduler.advance(2);
    auto trickling = connect();
    const std::string request = requestBytes("GET", "/v1/health");
    // One byte a second never completes the request within its 10 seconds.
    for (int second = 0; second < 9; ++second) {
        server->received(idOf(trickling), request.substr(second, 1));
        scheduler.advance(1);
    }
    ASSERT_TRUE(silent->sent.has_value());  // 10 s after it connected
    EXPECT_EQ(parseResponse(*silent->sent).status, 408);
    EXPECT_FALSE(trickling->closed);
    scheduler.advance(0.9);
    EXPECT_FALSE(trickling->closed);
    scheduler.advance(0.2);
    ASSERT_TRUE(trickling->sent.has_value());
    Response timedOut = parseResponse(*trickling->sent);
    EXPECT_EQ(timedOut.status, 408);
    EXPECT_EQ(errorOf(timedOut), "request timed out");
    EXPECT_EQ(server->connectionCount(), 0u);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(Server, APeerThatClosesEarlyGetsNothing) {
    startServer();
    auto connection = sendBytes("GET /v1/health HTTP/1.1\r\n");
    server->peerClosed(idOf(connection));
    EXPECT_TRUE(connection->closed);
    EXPECT_FALSE(connection->sent.has_value());
    EXPECT_EQ(server->connectionCount(), 0u);
    scheduler.advance(20);
    EXPECT_FALSE(connection->sent.has_value());
}

TEST_F(Server, TheConnectionAfterTheLimitIsClosedWithoutReply) {
    startServer();
    std::vector<std::shared_ptr<FakeConnection>> open;
    for (std::size_t i = 0; i < WebhookServer::kMaxConcurrentConnections; ++i) open.push_back(connect());
    auto over = connect();
    EXPECT_EQ(idOf(over), 0u);
    EXPECT_TRUE(over->closed);
    EXPECT_FALSE(over->sent.has_value());
    // Once one of them is answered there is room again.
    server->received(idOf(open.front()), requestBytes("GET", "/v1/health"));
    EXPECT_EQ(parseResponse(open.front()->sent.value_or("")).status, 200);
    EXPECT_NE(idOf(connect()), 0u);
}

TEST_F(Server, StopClosesConnectionsAndKeepsTheEndpointFile) {
    startServer();
    auto waiting = connect();
    server->stop();
    EXPECT_TRUE(waiting->closed);
    EXPECT_FALSE(waiting->sent.has_value());
    EXPECT_FALSE(listener.open);
    EXPECT_FALSE(server->port());
    EXPECT_TRUE(std::filesystem::exists(m_folder / "support" / "webhook.json"));
    server->stop();  // a second stop finds nothing to close
    EXPECT_EQ(waiting->closeCalls, 1);
}

TEST_F(Server, AFailedListenerIsForgottenAndCanBindAgain) {
    startServer();
    server->listenerFailed();
    EXPECT_FALSE(server->port());
    EXPECT_TRUE(succeeded(server->start(47811, 20)));
    EXPECT_EQ(server->port(), 47811);
}

}  // namespace webhook_server_test
}  // namespace nimbril::testing
