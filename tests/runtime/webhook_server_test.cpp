#include "webhook_test_support.h"

#include "app/platform/background_work.h"
#include "app/platform/files/atomic_file.h"
#include "app/runtime/webhook_reply.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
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
    auto connection = sendBytes("GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer \r\n\r\n");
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
                          {414, "HTTP/1.1 414 URI Too Long"},
                          {500, "HTTP/1.1 500 Internal Server Error"},
                          {503, "HTTP/1.1 503 Service Unavailable"},
                          {403, "HTTP/1.1 403 OK"}};
    for (const Case& c : cases) EXPECT_EQ(parseResponse(encodeReply(c.status, JSONValue())).statusLine, c.line);

    // A 204 carries no length (RFC 9110 forbids one) and a 401 names its scheme.
    EXPECT_EQ(encodeReply(204, JSONValue::object({{"ignored", true}})),
              "HTTP/1.1 204 No Content\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(encodeReply(401, errorBody("unauthorized")),
              "HTTP/1.1 401 Unauthorized\r\nContent-Type: application/json\r\nContent-Length: 24\r\n"
              "Connection: close\r\nWWW-Authenticate: Bearer\r\n\r\n{\"error\":\"unauthorized\"}");
    for (const int status : {200, 400, 403, 404, 408, 410, 503}) {
        Response response = parseResponse(encodeReply(status, JSONValue::object({})));
        EXPECT_EQ(response.headers.count("WWW-Authenticate"), 0u) << status;
        EXPECT_EQ(response.headers["Content-Length"], "2") << status;
    }
    EXPECT_EQ(encodeReply(200, JSONValue::object({{"ok", true}})),
              "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\nConnection: close\r\n\r\n"
              "{\"ok\":true}");
    EXPECT_EQ(parseResponse(encodeReply(200, JSONValue(std::nan("")))).rawBody, "{}");
}

TEST_F(Server, ParserRefusalsAnswer400And413) {
    startServer();
    Response tooLarge = parseResponse(
        sendBytes("POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000001\r\n\r\n")->sent.value_or(""));
    EXPECT_EQ(tooLarge.status, 413);
    EXPECT_EQ(errorOf(tooLarge), "body too large");

    Response overlongHead = parseResponse(sendBytes(std::string(16385, 'G'))->sent.value_or(""));
    EXPECT_EQ(overlongHead.status, 400);
    EXPECT_EQ(errorOf(overlongHead), "malformed request");
    EXPECT_EQ(server->connectionCount(), 0u);
}

// A request that arrives a byte at a time is answered as it would be whole, and at the byte
// that decides it: a refused head or a missing token at the head's end, whatever follows.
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
        {"no token", unauthorized, unauthorized.size() - 40, 401, "unauthorized"},
        {"a length over the limit, without a token", overLimit + std::string(64, 'x'), overLimit.size(), 413,
         "body too large"},
        {"a negative length", negative + "xx", negative.size(), 400,
         "malformed request: Content-Length must be digits alone"},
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

// A body just over the size decoded at once: the cards of `cardsBody`, then spaces.
std::string largeBody(int count, const std::string& prefix) {
    std::string body = cardsBody(count, prefix);
    body.resize(std::max(body.size(), WebhookServer::kLargestInlineBody + 1), ' ');
    return body;
}

// Runs what the server has scheduled for now until `done` holds; false when nothing is left.
bool runIntakes(ManualScheduler& scheduler, const std::function<bool()>& done) {
    for (int turn = 0; turn < 1000 && !done(); ++turn) scheduler.runDue();
    return done();
}

// A small body, the common case, is decoded and answered where it arrives: the background is
// given no work and nothing waits for a later turn of the loop. One byte over the bound and the
// body goes to the background.
TEST_F(Server, ASmallPostIsDecodedAndAnsweredWithoutTheWorker) {
    QueuedBackgroundWork background;
    server = std::make_unique<WebhookServer>(m_folder / "support" / "webhook.json", "1.2.3", listener, scheduler, clock,
                                             &background);
    startServer();
    std::vector<std::string> ingested;
    server->onIngestVesks = [&](std::vector<VeskPayload> payloads, std::optional<std::string>) {
        for (const VeskPayload& payload : payloads) ingested.push_back(payload.id);
    };
    struct Case {
        const char* name;
        std::size_t size;
        bool inBackground;
    };
    const Case cases[] = {
        {"a progress card", 0, false},
        {"a body at the bound", WebhookServer::kLargestInlineBody, false},
        {"a body one byte over it", WebhookServer::kLargestInlineBody + 1, true},
    };
    for (const Case& c : cases) {
        ingested.clear();
        std::string body = cardsBody(3, "s");
        body.resize(std::max(body.size(), c.size), ' ');
        auto post = send("POST", "/v1/vesks", body);
        EXPECT_EQ(background.pending(), c.inBackground ? 1u : 0u) << c.name;
        EXPECT_EQ(post->sent.has_value(), !c.inBackground) << c.name;
        background.runAll();
        ASSERT_TRUE(post->sent.has_value()) << c.name;
        EXPECT_EQ(parseResponse(*post->sent).body, JSONValue::object({{"ok", true}, {"count", 3.0}})) << c.name;
        EXPECT_EQ(ingested, (std::vector<std::string>{"webhook/s0", "webhook/s1", "webhook/s2"})) << c.name;
    }
}

// Decoded in the background, posts still go one after another: the small posts behind a large
// one wait for it, so their cards are stamped after its cards; everything else is answered
// meanwhile.
TEST_F(Server, PostsDecodedInTheBackgroundKeepTheirOrder) {
    QueuedBackgroundWork background;
    server = std::make_unique<WebhookServer>(m_folder / "support" / "webhook.json", "1.2.3", listener, scheduler, clock,
                                             &background);
    startServer();
    std::vector<VeskPayload> ingested;
    server->onIngestVesks = [&](std::vector<VeskPayload> payloads, std::optional<std::string>) {
        for (VeskPayload& payload : payloads) ingested.push_back(std::move(payload));
    };
    auto first = send("POST", "/v1/vesks", largeBody(2, "a"));
    auto second = send("POST", "/v1/vesks", cardsBody(1, "b"));
    auto refused = send("POST", "/v1/vesks", "[]");
    auto third = send("POST", "/v1/vesks", cardsBody(1, "c"));
    EXPECT_EQ(background.pending(), 1u) << "one decoding at a time";
    EXPECT_EQ(call("GET", "/v1/health").status, 200);
    EXPECT_TRUE(ingested.empty());
    EXPECT_FALSE(second->sent.has_value()) << "a small post went before the large one";
    background.runNext();
    for (const auto& post : {first, second, refused, third}) ASSERT_TRUE(post->sent.has_value());
    EXPECT_EQ(background.pending(), 0u) << "the small posts went to the background";
    EXPECT_EQ(parseResponse(*first->sent).status, 200);
    EXPECT_EQ(parseResponse(*second->sent).status, 200);
    EXPECT_EQ(errorOf(parseResponse(*refused->sent)), "empty payload array");
    EXPECT_EQ(parseResponse(*third->sent).status, 200);
    ASSERT_EQ(ingested.size(), 4u);
    EXPECT_EQ(ingested[2].id, "webhook/b0");
    EXPECT_EQ(ingested[3].id, "webhook/c0");
    for (std::size_t i = 1; i < ingested.size(); ++i)
        EXPECT_EQ(ingested[i].seq, ingested[0].seq + static_cast<std::int64_t>(i));

    // A large post of many cards, sliced, still goes before the small post behind it.
    auto many = send("POST", "/v1/vesks", largeBody(1200, "m"));
    auto after = send("POST", "/v1/vesks", cardsBody(1, "n"));
    background.runNext();
    EXPECT_FALSE(after->sent.has_value());
    ASSERT_TRUE(runIntakes(scheduler, [&] { return after->sent.has_value(); }));
    ASSERT_TRUE(many->sent.has_value());
    ASSERT_EQ(ingested.size(), 1205u);
    EXPECT_EQ(ingested.back().id, "webhook/n0");
    EXPECT_EQ(ingested.back().seq, ingested[0].seq + 1204);

    // A post whose decoding a stop overtook is dropped, and the next one is stamped as if it had
    // never come.
    auto dropped = send("POST", "/v1/vesks", largeBody(1, "d"));
    server->stop();
    startServer();
    auto later = send("POST", "/v1/vesks", cardsBody(1, "e"));
    background.runAll();
    EXPECT_FALSE(dropped->sent.has_value());
    ASSERT_TRUE(later->sent.has_value());
    ASSERT_EQ(ingested.size(), 1206u);
    EXPECT_EQ(ingested.back().id, "webhook/e0");
    EXPECT_EQ(ingested.back().seq, ingested[0].seq + 1205);
}

// Heads a lenient reader would guess at are refused with their status and a JSON error, also
// with the right token: none of them reaches a route.
TEST_F(Server, StrictHeadsAreRefusedWithTheirStatus) {
    startServer();
    int ingests = 0;
    server->onIngestVesks = [&](std::vector<VeskPayload>, std::optional<std::string>) { ++ingests; };
    const std::string card = R"({"layout":"progress","data":{},"id":"x","title":"X"})";
    const std::string bearer = "Authorization: Bearer " + server->token() + "\r\n";
    const std::string line = "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\n" + bearer;
    const std::string length = "Content-Length: " + std::to_string(card.size()) + "\r\n";
    const std::string health11 = "GET /v1/health HTTP/1.1\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {"differing lengths", line + "Content-Length: 5\r\n" + length + "\r\n" + card, 400,
         "malformed request: differing Content-Length values"},
        {"a signed length", line + "Content-Length: +" + std::to_string(card.size()) + "\r\n\r\n" + card, 400,
         "malformed request: Content-Length must be digits alone"},
        {"white space before a colon", line + "Content-Length : " + std::to_string(card.size()) + "\r\n\r\n" + card,
         400, "malformed request: white space before a header's colon"},
        {"a folded line", line + length + "X-Note: a\r\n folded\r\n\r\n" + card, 400,
         "malformed request: folded header line"},
        {"a NUL in a field", line + length + "X-Note: a" + std::string(1, '\0') + "b\r\n\r\n" + card, 400,
         "malformed request: control character in a header"},
        {"HTTP/2.0",
         "POST /v1/vesks HTTP/2.0\r\nAuthorization: Bearer " + server->token() + "\r\n" + length + "\r\n" + card, 505,
         "http version not supported"},
        {"HTTP/3.0", "GET /v1/health HTTP/3.0\r\nAuthorization: Bearer " + server->token() + "\r\n\r\n", 505,
         "http version not supported"},
        {"HTTP/1.2 without a Host", "GET /v1/health HTTP/1.2\r\n" + bearer + "\r\n", 400,
         "malformed request: no Host header"},
        {"two empty lines first", "\r\n\r\n" + health11 + "Host: 127.0.0.1\r\n" + bearer + "\r\n", 400,
         "malformed request"},
        {"a chunked body", line + "Transfer-Encoding: chunked\r\n\r\n" + "34\r\n" + card + "\r\n0\r\n\r\n", 411,
         "send the body with Content-Length"},
        {"a length and a coding", line + length + "Transfer-Encoding: chunked\r\n\r\n" + card, 400,
         "malformed request: Content-Length together with Transfer-Encoding"},
        {"two Authorizations", line + "Authorization: Bearer " + server->token() + "\r\n" + length + "\r\n" + card, 400,
         "malformed request: more than one Authorization header"},
        {"no Host in HTTP/1.1", "POST /v1/vesks HTTP/1.1\r\n" + bearer + length + "\r\n" + card, 400,
         "malformed request: no Host header"},
        {"two Hosts", line + "Host: 127.0.0.1\r\n" + length + "\r\n" + card, 400,
         "malformed request: more than one Host header"},
        {"two Hosts in HTTP/1.0", "GET /v1/health HTTP/1.0\r\nHost: a\r\nHost: b\r\n" + bearer + "\r\n", 400,
         "malformed request: more than one Host header"},
        {"HTTP/9", "GET /v1/health HTTP/9\r\nHost: 127.0.0.1\r\n" + bearer + "\r\n", 400,
         "malformed request: invalid HTTP version"},
        {"HTTP/1..1", "GET /v1/health HTTP/1..1\r\nHost: 127.0.0.1\r\n" + bearer + "\r\n", 400,
         "malformed request: invalid HTTP version"},
        {"HTTP/1.10", "GET /v1/health HTTP/1.10\r\nHost: 127.0.0.1\r\n" + bearer + "\r\n", 400,
         "malformed request: invalid HTTP version"},
        // Answered as the LF comes, not 10 s later.
        {"lines ended in LF", "GET /v1/health HTTP/1.0\nAuthorization: Bearer " + server->token() + "\n\n", 400,
         "malformed request: LF without CR"},
        {"a 40,000-byte head in one read",
         health11 + "Host: 127.0.0.1\r\n" + bearer + "X: " + std::string(40000, 'a') + "\r\n\r\n", 400,
         "malformed request"},
    };
    for (const Case& c : cases) {
        auto connection = sendBytes(c.bytes);
        ASSERT_TRUE(connection->sent.has_value()) << c.name;
        const Response response = parseResponse(*connection->sent);
        EXPECT_EQ(response.status, c.status) << c.name;
        EXPECT_EQ(response.headers.at("Content-Type"), "application/json") << c.name;
        EXPECT_EQ(errorOf(response), c.error) << c.name;
    }
    EXPECT_EQ(ingests, 0);
    EXPECT_EQ(server->connectionCount(), 0u);
    // The nearest heads they must keep: HTTP/1.0 without a Host, HTTP/1.1 with one, a later
    // HTTP/1 with one, one empty line first, a long head within the limit.
    for (const std::string& kept :
         {"GET /v1/health HTTP/1.0\r\n" + bearer + "\r\n", health11 + "Host: 127.0.0.1\r\n" + bearer + "\r\n",
          "GET /v1/health HTTP/1.2\r\nHost: 127.0.0.1\r\n" + bearer + "\r\n",
          "\r\n" + health11 + "Host: 127.0.0.1\r\n" + bearer + "\r\n",
          health11 + "Host: 127.0.0.1\r\n" + bearer + "X: " + std::string(16000, 'a') + "\r\n\r\n"}) {
        auto connection = sendBytes(kept);
        ASSERT_TRUE(connection->sent.has_value()) << kept.substr(0, 40);
        EXPECT_EQ(parseResponse(*connection->sent).status, 200) << kept.substr(0, 40);
    }
    EXPECT_EQ(parseResponse(encodeReply(411, JSONValue())).statusLine, "HTTP/1.1 411 Length Required");
    EXPECT_EQ(parseResponse(encodeReply(505, JSONValue())).statusLine, "HTTP/1.1 505 HTTP Version Not Supported");
}

// A target in absolute form is served as its path; a target too long is 414; a Host that names
// no host is 400. Each beside the nearest request that is served.
TEST_F(Server, TargetsAndHostsAnswerWithTheirStatus) {
    startServer();
    std::vector<std::string> ingested;
    server->onIngestVesks = [&](std::vector<VeskPayload> payloads, std::optional<std::string> sender) {
        for (const VeskPayload& payload : payloads) ingested.push_back(payload.id + " from " + sender.value_or("-"));
    };
    const std::string bearer = "Authorization: Bearer " + server->token() + "\r\n";
    const std::string host = "Host: 127.0.0.1:47811\r\n";
    const std::string card = R"({"layout":"progress","data":{},"id":"absolute","title":"A"})";
    const std::string body = "Content-Length: " + std::to_string(card.size()) + "\r\n\r\n" + card;
    const std::string longPath = "/v1/" + std::string(HTTPRequestParser::kTargetLimit - 4, 'a');
    struct Case {
        const char* name;
        std::string bytes;
        const char* statusLine;
        std::string error;
    };
    const Case cases[] = {
        {"health", "GET /v1/health HTTP/1.1\r\n" + host + bearer + "\r\n", "HTTP/1.1 200 OK", "<no error>"},
        {"health in absolute form", "GET http://127.0.0.1:47811/v1/health HTTP/1.1\r\n" + host + bearer + "\r\n",
         "HTTP/1.1 200 OK", "<no error>"},
        {"a card in absolute form", "POST http://127.0.0.1:47811/v1/vesks?from=ci HTTP/1.1\r\n" + host + bearer + body,
         "HTTP/1.1 200 OK", "<no error>"},
        {"an absolute form with user information",
         "GET http://me@127.0.0.1:47811/v1/health HTTP/1.1\r\n" + host + bearer + "\r\n", "HTTP/1.1 400 Bad Request",
         "malformed request: invalid request target"},
        {"a target at the limit", "GET " + longPath + " HTTP/1.1\r\n" + host + bearer + "\r\n",
         "HTTP/1.1 404 Not Found", "not found"},
        {"a target over the limit", "GET " + longPath + "a HTTP/1.1\r\n" + host + bearer + "\r\n",
         "HTTP/1.1 414 URI Too Long", "request target too long"},
        {"a request line past the head's limit", "GET /" + std::string(20000, 'a'), "HTTP/1.1 414 URI Too Long",
         "request target too long"},
        {"Host 127.0.0.1", "GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\n" + bearer + "\r\n", "HTTP/1.1 200 OK",
         "<no error>"},
        {"an empty Host", "GET /v1/health HTTP/1.1\r\nHost: \r\n" + bearer + "\r\n", "HTTP/1.1 400 Bad Request",
         "malformed request: invalid Host header"},
        {"Host a b c", "GET /v1/health HTTP/1.1\r\nHost: a b c\r\n" + bearer + "\r\n", "HTTP/1.1 400 Bad Request",
         "malformed request: invalid Host header"},
    };
    for (const Case& c : cases) {
        auto connection = sendBytes(c.bytes);
        ASSERT_TRUE(connection->sent.has_value()) << c.name;
        const Response response = parseResponse(*connection->sent);
        EXPECT_EQ(response.statusLine, c.statusLine) << c.name;
        EXPECT_EQ(errorOf(response), c.error) << c.name;
    }
    EXPECT_EQ(ingested, std::vector<std::string>{"webhook/absolute from ci"});
    EXPECT_EQ(server->connectionCount(), 0u);
}

// A sender that waits before its body is told to go on once its head has come with the token,
// once, and is answered when the body is in; without the token, waiting or not, it has its
// answer at once.
TEST_F(Server, AnExpectationOfContinueIsAnsweredAsTheHeadComes) {
    startServer();
    int ingests = 0;
    server->onIngestVesks = [&](std::vector<VeskPayload>, std::optional<std::string>) { ++ingests; };
    const std::string card = R"({"layout":"progress","data":{},"id":"waits","title":"W"})";
    const std::string length = "Content-Length: " + std::to_string(card.size()) + "\r\n";
    const std::string bearer = "Authorization: Bearer " + server->token() + "\r\n";
    const std::string expect = "Expect: 100-continue\r\n";
    const std::string post11 = "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    struct Case {
        const char* name;
        std::string head;
        std::vector<std::string> interimAfterHead;
        const char* statusAfterHead;  // empty: no answer yet
        const char* finalStatus;      // once the body is in
    };
    const std::string continued = "HTTP/1.1 100 Continue\r\n\r\n";
    const Case cases[] = {
        {"with the token", post11 + bearer + expect + length + "\r\n", {continued}, "", "HTTP/1.1 200 OK"},
        {"without the token",
         post11 + expect + length + "\r\n",
         {},
         "HTTP/1.1 401 Unauthorized",
         "HTTP/1.1 401 Unauthorized"},
        {"with a wrong token",
         post11 + "Authorization: Bearer nope\r\n" + expect + length + "\r\n",
         {},
         "HTTP/1.1 401 Unauthorized",
         "HTTP/1.1 401 Unauthorized"},
        {"a body too large",
         post11 + bearer + expect + "Content-Length: 1000001\r\n\r\n",
         {},
         "HTTP/1.1 413 Payload Too Large",
         "HTTP/1.1 413 Payload Too Large"},
        {"no expectation", post11 + bearer + length + "\r\n", {}, "", "HTTP/1.1 200 OK"},
        {"no expectation, no token",
         post11 + length + "\r\n",
         {},
         "HTTP/1.1 401 Unauthorized",
         "HTTP/1.1 401 Unauthorized"},
        {"HTTP/1.0", "POST /v1/vesks HTTP/1.0\r\n" + bearer + expect + length + "\r\n", {}, "", "HTTP/1.1 200 OK"},
    };
    for (const Case& c : cases) {
        auto connection = sendBytes(c.head);
        EXPECT_EQ(connection->interim, c.interimAfterHead) << c.name;
        EXPECT_EQ(connection->sent ? parseResponse(*connection->sent).statusLine : "", c.statusAfterHead) << c.name;
        // The body, in two reads: the 100 is not said again.
        server->received(idOf(connection), card.substr(0, 10));
        server->received(idOf(connection), card.substr(10));
        EXPECT_EQ(connection->interim, c.interimAfterHead) << c.name;
        ASSERT_TRUE(connection->sent.has_value()) << c.name;
        EXPECT_EQ(parseResponse(*connection->sent).statusLine, c.finalStatus) << c.name;
    }
    // The body that came with its head needs no 100.
    auto whole = sendBytes(post11 + bearer + expect + length + "\r\n" + card);
    EXPECT_TRUE(whole->interim.empty());
    EXPECT_EQ(parseResponse(whole->sent.value_or("")).status, 200);
    EXPECT_EQ(ingests, 4);
    EXPECT_EQ(server->connectionCount(), 0u);
}

// A head without the token is answered 401 as soon as it is whole, on every route, the hooks'
// too, and its body is never taken in: the bytes after it reach nothing. The same heads with the
// token, its scheme in any case, wait for their bodies.
TEST_F(Server, ATokenIsCheckedBeforeTheBodyIsRead) {
    startServer();
    int reached = 0;
    server->onIngestVesks = [&](std::vector<VeskPayload>, std::optional<std::string>) { ++reached; };
    server->onEndVesk = [&](const std::string&, std::optional<VeskState>, std::optional<double>) { ++reached; };
    server->onRemoveVesk = [&](const std::string&) { ++reached; };
    server->onHookEvent = [&](const std::string&, JSONValue, std::optional<std::string>, double,
                              std::function<void(HookDispatch)> reply) {
        ++reached;
        reply(HookDispatch::immediate(200, JSONValue::object({})));
    };
    const std::string token = server->token();
    const std::string card =
        R"({"layout":"progress","data":{},"id":"late","title":"L","actions":[{"id":"y","label":"Y"}]})";
    const std::string routes[] = {"POST /v1/vesks",        "POST /v1/vesks?await=5", "POST /v1/vesks/late/end",
                                  "DELETE /v1/vesks/late", "POST /v1/hooks/agent",   "GET /v1/health",
                                  "PUT /v1/nothing"};
    const std::string refused[] = {"", "Authorization: Bearer wrong\r\n", "Authorization: bearer wrong\r\n",
                                   "Authorization: Bearer  " + token + "\r\n", "Authorization: " + token + "\r\n"};
    for (const std::string& route : routes) {
        const std::string head =
            route + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(card.size()) + "\r\n";
        for (const std::string& authorization : refused) {
            auto connection = sendBytes(head + authorization + "\r\n" + card.substr(0, 3));
            ASSERT_TRUE(connection->sent.has_value()) << route << " with " << authorization;
            Response response = parseResponse(*connection->sent);
            EXPECT_EQ(response.status, 401) << route << " with " << authorization;
            EXPECT_EQ(response.headers["WWW-Authenticate"], "Bearer") << route;
            EXPECT_EQ(errorOf(response), "unauthorized") << route;
            server->received(idOf(connection), card.substr(3));
            EXPECT_EQ(connection->closeCalls, 1) << route;
        }
        for (const std::string scheme : {"Bearer ", "bearer ", "BEARER "}) {
            auto connection = sendBytes(head + "Authorization: " + scheme + token + "\r\n\r\n" + card.substr(0, 3));
            EXPECT_FALSE(connection->sent.has_value()) << route << " with " << scheme << "waits for its body";
            server->received(idOf(connection), card.substr(3));
            // A waiting post is held once its body is in.
            if (route.find("await") != std::string::npos) continue;
            ASSERT_TRUE(connection->sent.has_value()) << route << " with " << scheme;
            EXPECT_NE(parseResponse(*connection->sent).status, 401) << route << " with " << scheme;
        }
    }
    // The five routes that take a body, three schemes each.
    EXPECT_EQ(reached, 15);
    server->stop();
}

// Whatever answers a HEAD request, its head alone goes out: also a refusal of its head, a 401 while
// its body is due, and a time-out. The same requests made with GET carry their bodies.
TEST_F(Server, NoAnswerToAHeadCarriesABody) {
    startServer();
    const std::string host = "Host: 127.0.0.1\r\n";
    const std::string bearer = "Authorization: Bearer " + server->token() + "\r\n";
    struct Case {
        const char* name;
        std::string rest;  // after the method
        int status;
    };
    const Case cases[] = {
        {"a fragment", " /v1/health#x HTTP/1.1\r\n" + host + bearer + "\r\n", 400},
        {"no Host", " /v1/health HTTP/1.1\r\n" + bearer + "\r\n", 400},
        {"a folded line", " /v1/health HTTP/1.1\r\n" + host + bearer + "X: a\r\n b\r\n\r\n", 400},
        {"a body too large", " /v1/health HTTP/1.1\r\n" + host + bearer + "Content-Length: 100000000\r\n\r\n", 413},
        {"a target too long", " /" + std::string(9000, 'a') + " HTTP/1.1\r\n" + host + bearer + "\r\n", 414},
        {"HTTP/2.0", " /v1/health HTTP/2.0\r\n" + host + bearer + "\r\n", 505},
        {"a bare LF", " /v1/health HTTP/1.1\n" + host, 400},
        {"a NUL", " /v1/health HTTP/1.1\r\n" + host + "X: " + std::string(1, '\0') + "\r\n\r\n", 400},
        {"no token, its body due", " /v1/health HTTP/1.1\r\n" + host + "Content-Length: 10\r\n\r\n", 401},
        {"a chunked body", " /v1/health HTTP/1.1\r\n" + host + bearer + "Transfer-Encoding: chunked\r\n\r\n", 411},
        {"served", " /v1/health HTTP/1.1\r\n" + host + bearer + "\r\n", 200},
    };
    for (const Case& c : cases) {
        for (const std::string method : {"HEAD", "GET"}) {
            auto connection = sendBytes(method + c.rest);
            ASSERT_TRUE(connection->sent.has_value()) << method << ": " << c.name;
            Response response = parseResponse(*connection->sent);
            EXPECT_EQ(response.status, c.status) << method << ": " << c.name;
            const std::string length = response.headers["Content-Length"];
            EXPECT_NE(length, "0") << c.name << ": the head says how long GET's body is";
            EXPECT_EQ(response.rawBody.size(), method == "HEAD" ? 0u : std::stoul(length)) << method << ": " << c.name;
        }
    }
    // A HEAD whose head stops after its first word is timed out without a body.
    auto stalled = sendBytes("HEAD /v1/health HTTP/1.1\r\n");
    auto stalledGet = sendBytes("GET /v1/health HTTP/1.1\r\n");
    scheduler.advance(WebhookServer::kRequestTimeout + 0.1);
    ASSERT_TRUE(stalled->sent.has_value());
    ASSERT_TRUE(stalledGet->sent.has_value());
    EXPECT_EQ(parseResponse(*stalled->sent).status, 408);
    EXPECT_TRUE(stalled->sent->ends_with("\r\n\r\n")) << *stalled->sent;
    EXPECT_EQ(*stalled->sent + "{\"error\":\"request timed out\"}", *stalledGet->sent);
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

// At the limit a new connection takes the place of the oldest one that has not shown a whole
// head with the token: an idle one, or one whose head is not whole yet, but never one whose head
// had the token (its body still coming) or a held request; one whose token is wrong is answered
// at once and takes no place. Only when all of them have shown it is the new one closed without
// reply.
TEST_F(Server, AtTheLimitTheOldestConnectionWithoutATokenMakesRoom) {
    startServer();
    server->onIngestVesks = [](std::vector<VeskPayload>, std::optional<std::string>) {};
    const std::string card =
        R"({"layout":"progress","data":{},"id":"q","title":"Q","actions":[{"id":"y","label":"Y"}]})";
    const std::string body = R"({"layout":"progress","data":{},"id":"b","title":"B"})";
    const std::string withToken = requestBytes("POST", "/v1/vesks", body);
    const std::string headWithToken = withToken.substr(0, withToken.size() - body.size() + 1);
    const std::string headWithWrongToken =
        requestBytes("POST", "/v1/vesks", body, "Bearer " + std::string(64, '0')).substr(0, headWithToken.size());

    auto idle = connect();
    auto held = send("POST", "/v1/vesks?await=30", card);
    auto wrongToken = connect();
    server->received(idOf(wrongToken), headWithWrongToken);
    EXPECT_EQ(parseResponse(wrongToken->sent.value_or("")).status, 401);
    auto sending = connect();
    server->received(idOf(sending), headWithToken);
    auto trickling = connect();
    server->received(idOf(trickling), headWithToken.substr(0, 30));  // no whole head yet
    std::vector<std::shared_ptr<FakeConnection>> rest;
    while (server->connectionCount() < WebhookServer::kMaxConcurrentConnections) rest.push_back(connect());
    ASSERT_EQ(server->heldCount(), 1u);

    struct Case {
        std::shared_ptr<FakeConnection> closed;
        const char* name;
    };
    for (const Case& c : {Case{idle, "the idle one"}, Case{trickling, "the one whose head is not whole"},
                          Case{rest.front(), "the next idle one"}, Case{rest[1], "the one after it"}}) {
        auto newcomer = connect();
        EXPECT_NE(idOf(newcomer), 0u) << c.name;
        EXPECT_TRUE(c.closed->closed) << c.name;
        EXPECT_FALSE(c.closed->sent.has_value()) << c.name;
        EXPECT_EQ(server->connectionCount(), WebhookServer::kMaxConcurrentConnections) << c.name;
        rest.push_back(newcomer);
    }
    EXPECT_FALSE(held->closed);
    EXPECT_FALSE(sending->closed);
    server->received(idOf(sending), body.substr(1));
    ASSERT_TRUE(sending->sent.has_value());
    EXPECT_EQ(parseResponse(*sending->sent).status, 200);

    // Every open connection has now shown the token: the next one is refused.
    for (const auto& connection : rest)
        if (!connection->closed) server->received(idOf(connection), headWithToken);
    auto fill = connect();
    server->received(idOf(fill), headWithToken);
    ASSERT_EQ(server->connectionCount(), WebhookServer::kMaxConcurrentConnections);
    auto over = connect();
    EXPECT_EQ(idOf(over), 0u);
    EXPECT_TRUE(over->closed);
    EXPECT_FALSE(over->sent.has_value());
    EXPECT_FALSE(held->closed);
    // Once one of them is answered there is room again.
    server->received(idOf(fill), body.substr(1));
    EXPECT_EQ(parseResponse(fill->sent.value_or("")).status, 200);
    EXPECT_NE(idOf(connect()), 0u);
    // The held request and the ones whose bodies never came keep their deadline.
    scheduler.advance(WebhookServer::kRequestTimeout + 1);
    EXPECT_EQ(parseResponse(rest.back()->sent.value_or("")).status, 408);
    EXPECT_FALSE(held->sent.has_value());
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
