// The running application's local API against a program that holds its connections: a client
// with the token is still answered every time; and what it answers for the methods beyond its
// routes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "app/runtime/webhook_server.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/health_poller.h"
#include "tests/support/idle_connections.h"
#include "tests/support/loopback_request.h"

namespace nimbril::testing {
namespace local_api_connections_xvfb_test {

class LocalApiConnectionsTest : public RunningAppTest {};

// A figure of the program's memory in bytes, as /proc/self/status gives it: "VmRSS" (resident
// now) or "VmHWM" (the most resident since the mark was last reset).
std::size_t statusBytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stoull(line.substr(field.size() + 1)) * 1024;
    return 0;
}

// Sets the high-water mark of resident memory to what is resident now.
bool resetPeakResident() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.close();
    return clearRefs.good();
}

// `count` clients at once, each sending `request` whole without waiting for an answer, and
// reading what comes back until the server closes (or `patience` passes); a client whose sending
// the server cuts short goes on reading. The answers, in the clients' order.
std::vector<std::string> sendAllAtOnce(std::uint16_t port, const std::string& request, int count,
                                       std::chrono::seconds patience) {
    struct Client {
        int fd = -1;
        std::size_t sent = 0;
        bool sending = true;
        bool done = false;
        std::string answer;
    };
    std::vector<Client> clients(static_cast<std::size_t>(count));
    for (Client& client : clients) {
        client.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (client.fd < 0 || ::connect(client.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            client.done = true;
        else
            ::fcntl(client.fd, F_SETFL, ::fcntl(client.fd, F_GETFL) | O_NONBLOCK);
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        std::vector<pollfd> watches;
        std::vector<Client*> watched;
        for (Client& client : clients) {
            if (client.done) continue;
            const short events = static_cast<short>(POLLIN | (client.sending ? POLLOUT : 0));
            watches.push_back(pollfd{client.fd, events, 0});
            watched.push_back(&client);
        }
        if (watches.empty()) break;
        if (::poll(watches.data(), watches.size(), 50) <= 0) continue;
        for (std::size_t i = 0; i < watches.size(); ++i) {
            Client& client = *watched[i];
            if (client.sending && (watches[i].revents & POLLOUT)) {
                const ssize_t sent = ::send(client.fd, request.data() + client.sent, request.size() - client.sent,
                                            MSG_NOSIGNAL | MSG_DONTWAIT);
                if (sent > 0) client.sent += static_cast<std::size_t>(sent);
                if ((sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) || client.sent == request.size())
                    client.sending = false;
            }
            if (watches[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const ssize_t got = ::recv(client.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (got > 0) {
                    client.answer.append(buffer, static_cast<std::size_t>(got));
                } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                    client.done = true;
                }
            }
        }
    }
    std::vector<std::string> answers;
    for (Client& client : clients) {
        if (client.fd >= 0) ::close(client.fd);
        answers.push_back(std::move(client.answer));
    }
    return answers;
}

// Three hundred connections that never send a byte, each reopened as the server closes it, are
// more than the server keeps open; the health check with its token is answered every time.
TEST_F(LocalApiConnectionsTest, IdleConnectionsNeverShutOutTheHealthCheck) {
    std::ifstream file(temp / "support" / "webhook.json");
    const auto endpoint = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(endpoint.is_object());
    const auto port = static_cast<std::uint16_t>(endpoint.value("port", 0));
    const std::string token = endpoint.value("token", std::string());
    ASSERT_NE(port, 0);

    IdleConnections idle(port, 300);
    // The limit is reached once the server has had to close some of them.
    ASSERT_TRUE(runEvents(30, [&] { return idle.closedByServer() >= 44; }));
    HealthPoller poller(port, token);
    ASSERT_TRUE(runEvents(60, [&] { return poller.answered() + poller.failed() >= 40; }));
    ASSERT_TRUE(poller.stop([](const std::function<bool()>& ended) { return eventually(ended); }));
    std::cout << "[ health   ] " << poller.answered() << " answered, worst " << poller.worstMilliseconds()
              << " ms; idle connections closed " << idle.closedByServer() << '\n';
    EXPECT_GE(poller.answered(), 40);
    EXPECT_EQ(poller.failed(), 0);
}

// A request without the token is answered 401 once its head is whole, its body never read: a
// client has its answer before it sends the body it announced, and two hundred and fifty clients
// that each send a megabyte at once all read their 401 while the program's memory stays near
// where it was (taking the bodies in would hold 250 MB).
TEST_F(LocalApiConnectionsTest, BodiesWithoutTheTokenAreRefusedUnread) {
    std::ifstream file(temp / "support" / "webhook.json");
    const auto endpoint = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(endpoint.is_object());
    const auto port = static_cast<std::uint16_t>(endpoint.value("port", 0));
    ASSERT_NE(port, 0);
    const std::string head =
        "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: 1000000\r\n\r\n";
    const auto refusedUnread = [](const std::string& answer) {
        return answer.starts_with("HTTP/1.1 401 Unauthorized\r\n") &&
               answer.find("\r\nWWW-Authenticate: Bearer\r\n") != std::string::npos &&
               answer.ends_with("{\"error\":\"unauthorized\"}");
    };

    // The head alone: the 401 comes without the body.
    auto early = std::async(std::launch::async, [&] { return loopbackRequest(port, head, std::chrono::seconds(30)); });
    ASSERT_TRUE(runEvents(40, [&] { return early.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    const std::string earlyAnswer = early.get();
    EXPECT_TRUE(refusedUnread(earlyAnswer)) << earlyAnswer;

    constexpr int kClients = 250;
    // Each body one byte short of its length, so that a server that took bodies in would hold
    // all of them at once, waiting for their ends.
    const std::string request = head + std::string(999'999, '{');
    // Freed bodies would leave the resident figure as it was once the flood is over: the peak
    // is what tells whether they were held.
    ASSERT_TRUE(resetPeakResident());
    const std::size_t before = statusBytes("VmRSS");
    auto flood = std::async(std::launch::async,
                            [&] { return sendAllAtOnce(port, request, kClients, std::chrono::seconds(60)); });
    ASSERT_TRUE(runEvents(90, [&] { return flood.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    const std::vector<std::string> answers = flood.get();
    const std::size_t peak = statusBytes("VmHWM");
    const auto refused = std::count_if(answers.begin(), answers.end(), refusedUnread);
    std::cout << "[ memory   ] " << before / 1'000'000 << " MB before, at most " << peak / 1'000'000 << " MB with "
              << kClients << " unread bodies of 1 MB; " << refused << " refused\n";
    EXPECT_EQ(refused, kClients) << (answers.empty() ? std::string() : answers.front());
    // A generous bound: what the program holds must not follow the bodies it was sent.
    EXPECT_LT(peak, before + 100'000'000);
}

// The methods a client may try beyond the routes, through the running program's own socket,
// each beside the nearest request that is served: HEAD gets GET's head without the body, a
// target with a fragment is malformed, a method no route answers is 501, and one the resource
// does not answer 405 with those it does.
TEST_F(LocalApiConnectionsTest, HeadFragmentsAndMethodsNoRouteAnswers) {
    std::ifstream file(temp / "support" / "webhook.json");
    const auto endpoint = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(endpoint.is_object());
    const auto port = static_cast<std::uint16_t>(endpoint.value("port", 0));
    const std::string token = endpoint.value("token", std::string());
    ASSERT_NE(port, 0);

    const auto ask = [&](const std::string& line) {
        const std::string request =
            line + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token + "\r\nConnection: close\r\n\r\n";
        auto answer = std::async(std::launch::async, [&, request] { return loopbackRequest(port, request); });
        EXPECT_TRUE(runEvents(30, [&] {
            return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        })) << line;
        return answer.get();
    };
    const std::string got = ask("GET /v1/health");
    const std::size_t headEnd = got.find("\r\n\r\n");
    ASSERT_TRUE(got.starts_with("HTTP/1.1 200 OK\r\n")) << got;
    ASSERT_NE(headEnd, std::string::npos);
    const std::string body = got.substr(headEnd + 4);
    ASSERT_FALSE(body.empty());
    EXPECT_NE(got.find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos) << got;
    // Everything up to the blank line, and nothing after it.
    EXPECT_EQ(ask("HEAD /v1/health"), got.substr(0, headEnd + 4));

    struct Case {
        const char* line;
        const char* start;  // of the answer
        const char* field;  // one the answer carries, if any
    };
    const Case cases[] = {
        {"GET /v1/health#x", "HTTP/1.1 400 Bad Request\r\n", nullptr},
        {"GET http://127.0.0.1/v1/health#x", "HTTP/1.1 400 Bad Request\r\n", nullptr},
        {"GET http://127.0.0.1/v1/health", "HTTP/1.1 200 OK\r\n", nullptr},
        {"OPTIONS *", "HTTP/1.1 501 Not Implemented\r\n", nullptr},
        {"CONNECT host:443", "HTTP/1.1 501 Not Implemented\r\n", nullptr},
        {"GET /v1/vesks", "HTTP/1.1 405 Method Not Allowed\r\n", "Allow: POST\r\n"},
        {"HEAD /v1/vesks?await=5", "HTTP/1.1 405 Method Not Allowed\r\n", "Allow: POST\r\n"},
        {"GET /v1/nothing", "HTTP/1.1 404 Not Found\r\n", nullptr},
    };
    for (const Case& c : cases) {
        const std::string answer = ask(c.line);
        EXPECT_TRUE(answer.starts_with(c.start)) << c.line << ": " << answer;
        if (c.field) {
            EXPECT_NE(answer.find(c.field), std::string::npos) << c.line << ": " << answer;
        }
        const bool head = std::string_view(c.line).starts_with("HEAD");
        EXPECT_EQ(answer.ends_with("\r\n\r\n"), head) << c.line << ": " << answer;
    }
}

}  // namespace local_api_connections_xvfb_test
}  // namespace nimbril::testing
