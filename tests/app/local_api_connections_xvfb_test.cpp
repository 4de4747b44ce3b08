// The running application's local API against a program that holds its connections: a client
// with the token is still answered every time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "app/runtime/webhook_server.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/health_poller.h"
#include "tests/support/idle_connections.h"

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

}  // namespace local_api_connections_xvfb_test
}  // namespace nimbril::testing
