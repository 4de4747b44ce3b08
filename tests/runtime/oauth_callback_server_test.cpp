#include "app/runtime/oauth/oauth_callback_server.h"
#include "tests/runtime/webhook_test_support.h"

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace oauth_callback_server_test {

class OAuthCallbackServerTest : public ::testing::Test {
protected:
    OAuthCallbackServerTest() : scheduler(clock) {}

    std::shared_ptr<FakeConnection> connectAndSend(const std::string& bytes) {
        auto connection = std::make_shared<FakeConnection>();
        const auto id = server.accept(connection);
        if (!bytes.empty()) server.received(id, bytes);
        return connection;
    }
    void startRecording() {
        ASSERT_TRUE(server
                        .start([this](const std::string& path, const OAuthCallbackServer::Query& query,
                                      OAuthCallbackServer::Reply reply) {
                            seen.push_back(path + (query.count("code") ? "?code=" + query.at("code") : ""));
                            reply({200, "Seen", path});
                        })
                        .ok());
    }

    ManualClock clock{1000};
    ManualScheduler scheduler;
    FakeListener listener;
    OAuthCallbackServer server{listener, scheduler};
    std::vector<std::string> seen;
};

TEST_F(OAuthCallbackServerTest, AnswersGETsThroughTheHandlerAndEverythingElseWithNotFound) {
    startRecording();
    const struct {
        const char* name;
        std::string request;
        std::string statusLine;
        std::string seen;
    } cases[] = {
        {"callback", "GET /oauth/callback?code=a%20b&state=s HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK",
         "/oauth/callback?code=a b"},
        {"other path", "GET /favicon.ico HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK", "/favicon.ico"},
        {"post", "POST /oauth/callback HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
        {"lower-case get", "get /oauth/callback HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
        {"malformed", "\x01\x02 nonsense\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
    };
    for (const auto& c : cases) {
        seen.clear();
        auto connection = connectAndSend(c.request);
        ASSERT_TRUE(connection->sent.has_value()) << c.name;
        Response response = parseResponse(*connection->sent);
        EXPECT_EQ(response.statusLine, c.statusLine) << c.name;
        EXPECT_EQ(response.headers["Content-Type"], "text/html; charset=utf-8") << c.name;
        EXPECT_EQ(response.headers["Cache-Control"], "no-store") << c.name;
        EXPECT_EQ(response.headers["Referrer-Policy"], "no-referrer") << c.name;
        EXPECT_EQ(response.headers["Connection"], "close") << c.name;
        EXPECT_EQ(response.headers["Content-Length"], std::to_string(response.rawBody.size())) << c.name;
        EXPECT_EQ(seen, c.seen.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.seen}) << c.name;
        if (c.seen.empty()) {
            EXPECT_NE(response.rawBody.find(">Not found</h1>"), std::string::npos) << c.name;
        }
    }
}

TEST_F(OAuthCallbackServerTest, ARequestInPiecesIsAnsweredWhenWhole) {
    startRecording();
    auto connection = std::make_shared<FakeConnection>();
    const auto id = server.accept(connection);
    server.received(id, "GET /oauth/call");
    scheduler.advance(9);
    EXPECT_FALSE(connection->closed);
    server.received(id, "back HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(connection->sent.has_value());
    EXPECT_EQ(seen, std::vector<std::string>{"/oauth/callback"});
    scheduler.advance(5);
    EXPECT_EQ(connection->closeCalls, 1);
}

TEST_F(OAuthCallbackServerTest, AnUnfinishedRequestClosesSilentlyAfterTenSeconds) {
    startRecording();
    auto silent = connectAndSend("");
    auto partial = connectAndSend("GET /oauth/callback HTTP/1.1\r\n");
    scheduler.advance(9.9);
    EXPECT_FALSE(silent->closed);
    EXPECT_FALSE(partial->closed);
    scheduler.advance(0.1);
    for (const auto& connection : {silent, partial}) {
        EXPECT_TRUE(connection->closed);
        EXPECT_FALSE(connection->sent.has_value());
    }
    EXPECT_TRUE(seen.empty());
}

TEST_F(OAuthCallbackServerTest, ListensOnceOnTheFixedPortAndTheLatestHandlerAnswers) {
    ASSERT_TRUE(server
                    .start([](const std::string&, const OAuthCallbackServer::Query&, OAuthCallbackServer::Reply reply) {
                        reply({200, "first", ""});
                    })
                    .ok());
    startRecording();
    EXPECT_EQ(listener.tried, std::vector<std::uint16_t>{47812});
    auto connection = connectAndSend("GET /x HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_NE(connection->sent->find(">Seen</h1>"), std::string::npos);

    server.stop();
    EXPECT_FALSE(server.isListening());
    EXPECT_EQ(listener.closes, 1);
    startRecording();
    EXPECT_EQ(listener.tried, (std::vector<std::uint16_t>{47812, 47812}));

    server.listenerFailed();
    EXPECT_FALSE(server.isListening());
}

TEST_F(OAuthCallbackServerTest, ATakenPortFailsWithTheListenersWordsAndNoOtherPortIsTried) {
    listener.taken.insert(47812);
    auto started = server.start({});
    ASSERT_FALSE(started.ok());
    EXPECT_NE(started.error().find("in use"), std::string::npos);
    EXPECT_EQ(listener.tried, std::vector<std::uint16_t>{47812});
    EXPECT_FALSE(server.isListening());
}

TEST_F(OAuthCallbackServerTest, ALateReplyStillReachesItsConnection) {
    OAuthCallbackServer::Reply held;
    ASSERT_TRUE(server
                    .start([&](const std::string&, const OAuthCallbackServer::Query&,
                               OAuthCallbackServer::Reply reply) { held = std::move(reply); })
                    .ok());
    auto connection = connectAndSend("GET /oauth/callback HTTP/1.1\r\nHost: x\r\n\r\n");
    scheduler.advance(30);
    EXPECT_FALSE(connection->closed);
    held({400, "Late", ""});
    held({200, "Twice", ""});
    ASSERT_TRUE(connection->sent.has_value());
    EXPECT_EQ(parseResponse(*connection->sent).statusLine, "HTTP/1.1 400 Bad Request");
    EXPECT_EQ(connection->closeCalls, 1);
}

}  // namespace oauth_callback_server_test
}  // namespace nimbril::testing
