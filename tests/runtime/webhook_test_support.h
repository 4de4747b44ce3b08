#pragma once

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/runtime/json_value.h"
#include "app/runtime/webhook_server.h"
#include "tests/support/result_assertions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nimbril {
// Test failures show values as JSON text.
inline void PrintTo(const JSONValue& value, std::ostream* out) { *out << value.serialized().value_or("<not JSON>"); }
}  // namespace nimbril

namespace nimbril::testing {

// A connection that records what the server sends and whether it closed.
struct FakeConnection final : LoopbackConnection {
    std::optional<std::string> sent;
    std::vector<std::string> interim;  // what was sent before the final answer, in order
    bool closed = false;
    int closeCalls = 0;
    void send(std::string bytes) override { interim.push_back(std::move(bytes)); }
    void sendAndClose(std::string bytes) override {
        sent = std::move(bytes);
        closed = true;
        ++closeCalls;
    }
    void close() override {
        closed = true;
        ++closeCalls;
    }
};

// A listener whose ports are free unless listed as taken.
struct FakeListener final : LoopbackListener {
    std::set<std::uint16_t> taken;
    std::vector<std::uint16_t> tried;
    int closes = 0;
    bool open = false;
    Result<std::uint16_t, std::string> listen(std::uint16_t port, LoopbackConnectionHandler&) override {
        tried.push_back(port);
        if (taken.count(port)) return std::string("Address already in use (port " + std::to_string(port) + ")");
        open = true;
        return port == 0 ? std::uint16_t(40123) : port;
    }
    void close() override {
        open = false;
        ++closes;
    }
};

// A parsed reply as a client sees it.
struct Response {
    int status = 0;
    std::string statusLine;
    std::map<std::string, std::string> headers;
    std::string rawBody;
    std::optional<JSONValue> body;
};

inline Response parseResponse(const std::string& bytes) {
    Response response;
    std::size_t headEnd = bytes.find("\r\n\r\n");
    std::string head = bytes.substr(0, headEnd);
    response.rawBody = headEnd == std::string::npos ? "" : bytes.substr(headEnd + 4);
    std::size_t lineEnd = head.find("\r\n");
    response.statusLine = head.substr(0, lineEnd);
    response.status = std::atoi(response.statusLine.substr(9, 3).c_str());
    while (lineEnd != std::string::npos) {
        std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        std::size_t colon = line.find(": ");
        if (colon != std::string::npos) response.headers[line.substr(0, colon)] = line.substr(colon + 2);
    }
    if (!response.rawBody.empty()) response.body = JSONValue::parse(response.rawBody);
    return response;
}

inline std::filesystem::path makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbril-webhook-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()));
}

// A server on fakes, driven by feeding bytes; time moves only when the test says so.
class WebhookServerFixture : public ::testing::Test {
protected:
    static constexpr double kStart = 1700000000.75;

    WebhookServerFixture()
        : m_folder(makeTempFolder()),
          clock(kStart),
          scheduler(clock),
          server(std::make_unique<WebhookServer>(m_folder / "support" / "webhook.json", "1.2.3", listener, scheduler,
                                                 clock)) {}
    ~WebhookServerFixture() override {
        server.reset();
        std::filesystem::remove_all(m_folder);
    }

    void startServer() { ASSERT_TRUE(succeeded(server->start(47811, 20))); }

    std::shared_ptr<FakeConnection> connect() {
        auto connection = std::make_shared<FakeConnection>();
        ids[connection.get()] = server->accept(connection);
        return connection;
    }
    WebhookServer::ConnectionId idOf(const std::shared_ptr<FakeConnection>& connection) {
        return ids[connection.get()];
    }

    std::shared_ptr<FakeConnection> sendBytes(const std::string& bytes) {
        auto connection = connect();
        server->received(idOf(connection), bytes);
        return connection;
    }

    std::string requestBytes(const std::string& method, const std::string& target, const std::string& body = "",
                             std::optional<std::string> authorization = std::nullopt) {
        std::string auth = authorization.value_or("Bearer " + server->token());
        return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " + auth +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    std::shared_ptr<FakeConnection> send(const std::string& method, const std::string& target,
                                         const std::string& body = "") {
        return sendBytes(requestBytes(method, target, body));
    }

    Response call(const std::string& method, const std::string& target, const std::string& body = "") {
        auto connection = send(method, target, body);
        EXPECT_TRUE(connection->sent.has_value()) << method << " " << target << " got no reply";
        return parseResponse(connection->sent.value_or(""));
    }

    static std::string errorOf(const Response& response) {
        const JSONValue* error = response.body ? response.body->find("error") : nullptr;
        return error && error->string() ? *error->string() : "<no error>";
    }

    std::filesystem::path m_folder;
    ManualClock clock;
    ManualScheduler scheduler;
    FakeListener listener;
    std::unique_ptr<WebhookServer> server;
    std::map<FakeConnection*, WebhookServer::ConnectionId> ids;
};

}  // namespace nimbril::testing
