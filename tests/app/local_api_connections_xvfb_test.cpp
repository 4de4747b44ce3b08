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

#include "app/runtime/webhook_server.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/health_poller.h"
#include "tests/support/idle_connections.h"
#include "tests/support/loopback_request.h"

namespace nimbril::testing {
namespace local_api_connections_xvfb_test {

class LocalApiConnectionsTest : public RunningAppTest {};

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
