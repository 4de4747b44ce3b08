// The server over real loopback sockets, with the Qt event loop running the listener.
#include "webhook_test_support.h"

#include "app/platform/qt_scheduler.h"
#include "app/platform/sockets/socket_loopback_listener.h"
#include "tests/support/health_poller.h"
#include "tests/support/idle_connections.h"
#include "tests/support/qt_event_loop.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

namespace nimbril::testing {
namespace webhook_socket_test {

using Seconds = std::chrono::duration<double>;
using SteadyClock = std::chrono::steady_clock;

int connectTo(std::uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// Everything until the server closes, or what came within `limit`; `closed` tells which.
std::string readToEnd(int fd, Seconds limit = Seconds(5), bool* closed = nullptr) {
    std::string out;
    const auto deadline = SteadyClock::now() + limit;
    char buffer[4096];
    while (SteadyClock::now() < deadline) {
        pollfd watch{fd, POLLIN, 0};
        if (::poll(&watch, 1, 50) <= 0) continue;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            if (closed) *closed = true;
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

class SocketServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "runtime_socket_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }

    void SetUp() override {
        server = std::make_unique<WebhookServer>(m_folder / "webhook.json", "9.9.9", listener, scheduler, clock);
        server->onIngestVesks = [this](std::vector<VeskPayload> payloads, std::optional<std::string>) {
            for (auto& payload : payloads) ingested.push_back(payload.id);
        };
        server->onRemoveVesk = [this](const std::string& id) { removed.push_back(id); };
        ASSERT_TRUE(succeeded(server->start(0, 1)));
        port = *server->port();
    }

    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(m_folder);
    }

    // Runs the event loop until `done` holds or `limit` passes.
    static bool runUntil(const std::function<bool()>& done, Seconds limit = Seconds(5)) {
        return runEvents(limit.count(), done);
    }

    template <typename T>
    T await(std::future<T>& future, Seconds limit = Seconds(15)) {
        EXPECT_TRUE(
            runUntil([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, limit));
        return future.get();
    }

    std::string request(const std::string& method, const std::string& target, const std::string& body = "") {
        return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + server->token() +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    std::future<std::string> exchange(std::string bytes) {
        return std::async(std::launch::async, [port = port, bytes = std::move(bytes)] {
            int fd = connectTo(port);
            if (fd < 0) return std::string("<refused>");
            sendAll(fd, bytes);
            std::string reply = readToEnd(fd);
            ::close(fd);
            return reply;
        });
    }

    std::filesystem::path m_folder = makeTempFolder();
    SystemClock clock;
    QtScheduler scheduler{clock};
    SocketLoopbackListener listener;
    std::unique_ptr<WebhookServer> server;
    std::uint16_t port = 0;
    std::vector<std::string> ingested;
    std::vector<std::string> removed;
};

TEST_F(SocketServer, AnswersOverLoopback) {
    auto health = exchange(request("GET", "/v1/health"));
    Response reply = parseResponse(await(health));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, JSONValue::object({{"ok", true}, {"version", "9.9.9"}}));

    // A body larger than one read, split across several sends, still arrives whole.
    std::string title(3000, 'x');
    auto post = exchange(
        request("POST", "/v1/vesks", R"({"layout":"progress","data":{},"id":"big","title":")" + title + "\"}"));
    EXPECT_EQ(parseResponse(await(post)).status, 200);
    EXPECT_EQ(ingested, (std::vector<std::string>{"webhook/big"}));

    auto tooLarge = exchange("POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5000000\r\n\r\n" +
                             std::string(200000, 'a'));
    EXPECT_EQ(parseResponse(await(tooLarge)).status, 413);
    EXPECT_TRUE(runUntil([&] { return server->connectionCount() == 0; }));
}

// Over a real socket the 100 goes out while the connection stays open for the body, and the
// final answer follows it on the same connection.
TEST_F(SocketServer, AClientThatWaitsForContinueSendsItsBodyAfterIt) {
    const std::string card = R"({"layout":"progress","data":{},"id":"waited","title":"W"})";
    const std::string head = "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + server->token() +
                             "\r\nExpect: 100-continue\r\nContent-Length: " + std::to_string(card.size()) + "\r\n\r\n";
    auto client = std::async(std::launch::async, [port = port, head, card] {
        int fd = connectTo(port);
        if (fd < 0) return std::make_pair(std::string("<refused>"), std::string());
        sendAll(fd, head);
        // Read until the interim answer's blank line, then send the body.
        std::string interim;
        const auto deadline = SteadyClock::now() + Seconds(5);
        while (interim.find("\r\n\r\n") == std::string::npos && SteadyClock::now() < deadline) {
            pollfd watch{fd, POLLIN, 0};
            if (::poll(&watch, 1, 50) <= 0) continue;
            char byte = 0;
            if (::recv(fd, &byte, 1, 0) <= 0) break;
            interim += byte;
        }
        sendAll(fd, card);
        std::string reply = readToEnd(fd);
        ::close(fd);
        return std::make_pair(interim, reply);
    });
    const auto [interim, reply] = await(client);
    EXPECT_EQ(interim, "HTTP/1.1 100 Continue\r\n\r\n");
    EXPECT_EQ(parseResponse(reply).status, 200);
    EXPECT_EQ(ingested, (std::vector<std::string>{"webhook/waited"}));
}

TEST_F(SocketServer, ATricklingClientGets408NearTenSeconds) {
    const std::string bytes = request("GET", "/v1/health");
    auto trickle = std::async(std::launch::async, [port = port, bytes] {
        int fd = connectTo(port);
        const auto connected = SteadyClock::now();
        std::string reply;
        for (std::size_t i = 0; i < bytes.size() && reply.empty(); ++i) {
            sendAll(fd, bytes.substr(i, 1));
            reply = readToEnd(fd, Seconds(1));
        }
        ::close(fd);
        return std::make_pair(reply, Seconds(SteadyClock::now() - connected).count());
    });
    auto [reply, elapsed] = await(trickle, Seconds(20));
    Response response = parseResponse(reply);
    EXPECT_EQ(response.status, 408);
    EXPECT_EQ(response.body, JSONValue::object({{"error", "request timed out"}}));
    EXPECT_GE(elapsed, 9.5);
    EXPECT_LE(elapsed, 12.0);
}

// Two hundred senders, each with a head of 1,400 short lines that announces a whole megabyte and
// then a body that comes a byte at a time: each byte costs the server only itself, so the health
// check is answered as quickly as ever. Each sender's own answer is still the one a whole request
// would get, once its 10 seconds are up. (Without the token a sender is answered at its head's
// end, below.)
TEST_F(SocketServer, TricklingSendersLeaveTheHealthCheckQuick) {
    constexpr int kSenders = 200;
    std::string head =
        "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + server->token() + "\r\n";
    // As many lines as the head's limit leaves room for.
    for (int line = 0; line < 1400; ++line) head += "X-" + std::to_string(line) + ": v\r\n";
    head += "Content-Length: 1000000\r\n\r\n";
    std::vector<int> senders;
    for (int i = 0; i < kSenders; ++i) {
        senders.push_back(connectTo(port));
        ASSERT_GE(senders.back(), 0);
        sendAll(senders.back(), head);
    }
    // Taking two hundred heads in may take a loaded machine longer than the usual wait.
    ASSERT_TRUE(runUntil([&] { return server->connectionCount() == kSenders; }, Seconds(30)));
    std::atomic<bool> trickling = true;
    std::atomic<std::size_t> bytes = 0;
    std::thread trickle([&] {
        while (trickling) {
            for (int fd : senders)
                if (::send(fd, "b", 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) ++bytes;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    HealthPoller poller(port, server->token());
    runUntil([] { return false; }, Seconds(1.5));
    ASSERT_TRUE(poller.stop([this](const std::function<bool()>& ended) { return runUntil(ended); }));
    std::cout << "[ health   ] worst " << poller.worstMilliseconds() << " ms of " << poller.answered() << '\n';
    trickling = false;
    trickle.join();
    EXPECT_GT(bytes.load(), std::size_t{kSenders} * 30) << "the senders hardly sent";
    EXPECT_GE(poller.answered(), 15);
    EXPECT_EQ(poller.failed(), 0);
    EXPECT_LT(poller.worstMilliseconds(), 100) << "the health check waited behind the senders";
    EXPECT_EQ(server->connectionCount(), std::size_t{kSenders}) << "a sender was answered before its time";
    for (int fd : senders) ::close(fd);
    EXPECT_TRUE(runUntil([&] { return server->connectionCount() == 0; }));
}

// A head without the token is answered as soon as it is whole: the client has its 401 before it
// sends any of the body it announced. One that sends its megabyte at once, without reading, still
// reads the whole answer once it has sent it: the server reads and drops what comes after the
// answer until the client closes, instead of resetting a connection that is still sending.
TEST_F(SocketServer, AHeadWithoutTheTokenIsAnsweredBeforeItsBody) {
    const std::string head = "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n";
    const std::string body(1000000, 'b');
    auto early = std::async(std::launch::async, [port = port, head, body] {
        int fd = connectTo(port);
        if (fd < 0) return std::string("<refused>");
        sendAll(fd, head);
        bool closed = false;
        std::string reply = readToEnd(fd, Seconds(8), &closed);
        if (!closed) reply += "<still open>";
        // The body, sent anyway, is dropped.
        sendAll(fd, body);
        ::close(fd);
        return reply;
    });
    auto whole = std::async(std::launch::async, [port = port, bytes = head + body] {
        int fd = connectTo(port);
        if (fd < 0) return std::string("<refused>");
        sendAll(fd, bytes);
        std::string reply = readToEnd(fd, Seconds(8));
        ::close(fd);
        return reply;
    });
    const std::string unauthorized =
        "HTTP/1.1 401 Unauthorized\r\nContent-Type: application/json\r\nContent-Length: 24\r\n"
        "Connection: close\r\nWWW-Authenticate: Bearer\r\n\r\n{\"error\":\"unauthorized\"}";
    EXPECT_EQ(await(early), unauthorized);
    EXPECT_EQ(await(whole), unauthorized);
    EXPECT_TRUE(ingested.empty());
    EXPECT_TRUE(runUntil([&] { return server->connectionCount() == 0; }));
}

// With 256 requests open that have shown the token, the 257th connection is closed without reply.
TEST_F(SocketServer, The257thConnectionIsClosedWithoutReplyWhenAllHaveShownTheToken) {
    const std::string body = R"({"layout":"progress","data":{},"id":"b","title":"B"})";
    const std::string whole = request("POST", "/v1/vesks", body);
    const std::string head = whole.substr(0, whole.size() - body.size());
    std::vector<int> open;
    for (int i = 0; i < 256; ++i) {
        open.push_back(connectTo(port));
        ASSERT_GE(open.back(), 0);
        sendAll(open.back(), head);
    }
    ASSERT_TRUE(runUntil([&] { return server->connectionCount() == 256; }));
    auto over = std::async(std::launch::async, [port = port] {
        int fd = connectTo(port);
        bool closed = false;
        std::string reply = readToEnd(fd, Seconds(5), &closed);
        ::close(fd);
        return std::make_pair(reply, closed);
    });
    auto [reply, closed] = await(over, Seconds(8));
    EXPECT_EQ(reply, "");
    EXPECT_TRUE(closed);
    EXPECT_EQ(server->connectionCount(), 256u);
    for (int fd : open) ::close(fd);
    EXPECT_TRUE(runUntil([&] { return server->connectionCount() == 0; }));
}

// Another program holds 300 connections open without a byte and opens a new one for each the
// server closes: the health check with the token is answered every time, never shut out.
TEST_F(SocketServer, IdleConnectionsNeverShutOutAClientWithTheToken) {
    IdleConnections idle(port, 300);
    ASSERT_TRUE(runUntil(
        [&] {
            return server->connectionCount() == WebhookServer::kMaxConcurrentConnections && idle.closedByServer() >= 44;
        },
        Seconds(20)));
    HealthPoller poller(port, server->token());
    runUntil([&] { return poller.answered() + poller.failed() >= 20; }, Seconds(20));
    ASSERT_TRUE(poller.stop([this](const std::function<bool()>& ended) { return runUntil(ended); }));
    std::cout << "[ health   ] " << poller.answered() << " answered, worst " << poller.worstMilliseconds()
              << " ms; idle connections closed " << idle.closedByServer() << '\n';
    EXPECT_GE(poller.answered(), 20);
    EXPECT_EQ(poller.failed(), 0);
    EXPECT_EQ(server->connectionCount(), WebhookServer::kMaxConcurrentConnections);
}

TEST_F(SocketServer, AWaitingClientThatHangsUpTakesItsCardAlong) {
    int fd = connectTo(port);
    sendAll(fd, request("POST", "/v1/vesks?await=30",
                        R"({"layout":"progress","data":{},"id":"q","title":"Q","actions":[{"id":"y","label":"Y"}]})"));
    ASSERT_TRUE(runUntil([&] { return server->heldCount() == 1; }));
    ::close(fd);
    EXPECT_TRUE(runUntil([&] { return !removed.empty(); }));
    EXPECT_EQ(removed, (std::vector<std::string>{"webhook/q"}));
    EXPECT_EQ(server->heldCount(), 0u);
}

TEST_F(SocketServer, AfterStopTheFileStaysAndTheDoorIsShut) {
    server->stop();
    EXPECT_TRUE(std::filesystem::exists(m_folder / "webhook.json"));
    EXPECT_EQ(connectTo(port), -1);
}

}  // namespace webhook_socket_test
}  // namespace nimbril::testing
