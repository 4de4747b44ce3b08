// The Qt web client against a server on 127.0.0.1.
#include "app/platform/network/qt_http_client.h"
#include "app/platform/network/qt_web_fetcher.h"

#include "tests/platform/loopback_http_server.h"
#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace {

using testing::LoopbackHttpServer;

class QtHttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::ensureCoreApplication(); }

    // Sends the request and waits for its one answer.
    HttpAnswer fetch(HttpRequest request) {
        std::vector<HttpAnswer> answers;
        client.get(std::move(request), [&answers](HttpAnswer answer) { answers.push_back(std::move(answer)); });
        EXPECT_TRUE(testing::runEvents(30, [&] { return !answers.empty(); }));
        testing::runEvents(0.05);
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? HttpAnswer{} : answers.front();
    }

    LoopbackHttpServer server;
    QtHttpClient client;
};

struct Served {
    const char* name;
    LoopbackHttpServer::Reply reply;
    int status;
    std::string body;
};

void PrintTo(const Served& c, std::ostream* out) { *out << c.name; }

class ServerAnswers : public QtHttpClientTest, public ::testing::WithParamInterface<Served> {};

TEST_P(ServerAnswers, AnAnswerOfAnyStatusIsAnAnswer) {
    server.route("/here", GetParam().reply);
    const HttpAnswer answer = fetch({server.url("/here?q=1")});
    EXPECT_EQ(answer.error, HttpError::none) << answer.errorText;
    EXPECT_EQ(answer.status, GetParam().status);
    EXPECT_EQ(answer.body, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ServerAnswers,
                         ::testing::Values(Served{"ok", {200, {}, "hello"}, 200, "hello"},
                                           Served{"no content", {204, {}, ""}, 204, ""},
                                           Served{"not found", {404, {}, "gone"}, 404, "gone"},
                                           Served{"server error", {500, {}, "oops"}, 500, "oops"},
                                           Served{"chunked", {200, {}, "in pieces", false, true}, 200, "in pieces"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(QtHttpClientTest, HeadersGoInOrderAndNoCookieIsKept) {
    server.route("/first", {200, {{"Set-Cookie", "session=abc; Path=/"}}, "one"});
    server.route("/second", {200, {}, "two"});
    fetch({server.url("/first"), {{"X-B", "2"}, {"Authorization", "Bearer token"}, {"X-A", "1"}}});
    fetch({server.url("/second")});
    ASSERT_EQ(server.received().size(), 2u);
    std::vector<std::string> named;
    for (const auto& [name, value] : server.received()[0].headers)
        if (name == "X-B" || name == "Authorization" || name == "X-A") named.push_back(name + ": " + value);
    EXPECT_EQ(named, (std::vector<std::string>{"X-B: 2", "Authorization: Bearer token", "X-A: 1"}));
    EXPECT_EQ(server.received()[1].header("Cookie"), "");
}

TEST_F(QtHttpClientTest, TheAnswersHeadersComeInTheOrderReceived) {
    server.route("/typed",
                 {200, {{"Content-Type", "application/x-www-form-urlencoded"}, {"X-Z", "1"}, {"X-A", "2"}}, "a=1"});
    const HttpAnswer answer = fetch({server.url("/typed")});
    std::vector<std::string> named;
    for (const auto& [name, value] : answer.headers)
        if (name == "X-Z" || name == "X-A") named.push_back(name + ": " + value);
    EXPECT_EQ(named, (std::vector<std::string>{"X-Z: 1", "X-A: 2"}));
    EXPECT_EQ(answer.header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(answer.header("X-Missing"), std::nullopt);
}

TEST_F(QtHttpClientTest, ARequestWithABodyIsAPost) {
    server.route("/reports", {201, {}, "made"});
    HttpRequest request{server.url("/reports"), {{"Content-Type", "application/json"}}};
    request.postBody = R"({"kind":"bug"})";
    const HttpAnswer answer = fetch(request);
    EXPECT_EQ(answer.status, 201);
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].method, "POST");
    EXPECT_EQ(server.received()[0].body, R"({"kind":"bug"})");
    EXPECT_EQ(server.received()[0].header("Content-Type"), "application/json");

    fetch({server.url("/reports")});
    EXPECT_EQ(server.received()[1].method, "GET");
}

TEST_F(QtHttpClientTest, ARedirectToAnotherOriginIsNotFollowedAndThatOriginHearsNothing) {
    LoopbackHttpServer elsewhere;
    elsewhere.route("/steal", {200, {}, "stolen"});
    server.route("/leave", {302, {{"Location", elsewhere.url("/steal")}}, ""});
    const HttpAnswer answer =
        fetch({server.url("/leave"), {{"Authorization", "Bearer secret"}, {"x-api-key", "key"}, {"Cookie", "c=1"}}});
    EXPECT_EQ(answer.error, HttpError::other);
    EXPECT_EQ(answer.status, 302);
    EXPECT_EQ(answer.body, "");
    testing::runEvents(0.2);
    EXPECT_EQ(elsewhere.connections(), 0);
}

TEST_F(QtHttpClientTest, ARedirectWithinTheOriginIsFollowedWithItsHeaders) {
    server.route("/move", {302, {{"Location", "/there"}}, ""});
    server.route("/there", {200, {}, "arrived"});
    const HttpAnswer answer = fetch({server.url("/move"), {{"Authorization", "Bearer secret"}}});
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "arrived");
    ASSERT_EQ(server.received().size(), 2u);
    EXPECT_EQ(server.received()[1].header("Authorization"), "Bearer secret");
}

struct Capped {
    const char* name;
    bool chunked;
    std::size_t cap;
    HttpError error;
};

void PrintTo(const Capped& c, std::ostream* out) { *out << c.name; }

class BodyCaps : public QtHttpClientTest, public ::testing::WithParamInterface<Capped> {};

TEST_P(BodyCaps, ABodyOverTheCapEndsAsTooLarge) {
    const std::string body(2 << 20, 'x');
    server.route("/big", {200, {}, body, false, GetParam().chunked});
    HttpRequest request{server.url("/big")};
    request.bodyCap = GetParam().cap;
    const HttpAnswer answer = fetch(request);
    EXPECT_EQ(answer.error, GetParam().error) << answer.errorText;
    EXPECT_EQ(answer.body.size(), GetParam().error == HttpError::none ? body.size() : 0u);
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyCaps,
                         ::testing::Values(Capped{"a length over the cap", false, 1 << 20, HttpError::tooLarge},
                                           Capped{"chunks over the cap", true, 1 << 20, HttpError::tooLarge},
                                           Capped{"exactly the cap", false, 2 << 20, HttpError::none},
                                           Capped{"the default cap", true, HttpRequest::kDefaultBodyCap,
                                                  HttpError::none}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A body cut off at the cap must not keep its connection busy: the next requests to the same
// server still get their answers.
TEST_F(QtHttpClientTest, AnEndlessBodyCutAtTheCapLeavesTheServerReachable) {
    server.route("/endless", {200, {}, std::string(64 << 10, 'x'), false, true, true});
    server.route("/small", {200, {}, "small"});
    for (int round = 0; round < 3; ++round) {
        HttpRequest endless{server.url("/endless")};
        endless.bodyCap = 1 << 20;
        EXPECT_EQ(fetch(endless).error, HttpError::tooLarge);
    }
    HttpRequest small{server.url("/small")};
    small.timeoutSeconds = 5;
    const HttpAnswer answer = fetch(small);
    EXPECT_EQ(answer.error, HttpError::none) << answer.errorText;
    EXPECT_EQ(answer.body, "small");
}

TEST_F(QtHttpClientTest, AServerThatNeverAnswersTimesOutWithoutShowingSecrets) {
    server.route("/hang", {200, {}, "", true});
    HttpRequest request{server.url("/hang?key=SECRET")};
    request.url.insert(std::string("http://").size(), "user:password@");
    request.timeoutSeconds = 0.3;
    const HttpAnswer answer = fetch(request);
    EXPECT_EQ(answer.error, HttpError::timeout);
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.errorText.find("/hang"), std::string::npos) << answer.errorText;
    EXPECT_EQ(answer.errorText.find("SECRET"), std::string::npos) << answer.errorText;
    EXPECT_EQ(answer.errorText.find("password"), std::string::npos) << answer.errorText;
}

TEST_F(QtHttpClientTest, NoServerIsNoConnection) {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const auto port = closed.serverPort();
    closed.close();
    const HttpAnswer answer = fetch({"http://127.0.0.1:" + std::to_string(port) + "/"});
    EXPECT_EQ(answer.error, HttpError::noConnection) << answer.errorText;
}

TEST_F(QtHttpClientTest, CancelAnswersOnceFromInsideTheCallAndNothingFollows) {
    server.route("/hang", {200, {}, "", true});
    std::vector<HttpError> answers;
    const auto id =
        client.get({server.url("/hang")}, [&answers](HttpAnswer answer) { answers.push_back(answer.error); });
    ASSERT_TRUE(testing::runEvents(10, [&] { return !server.received().empty(); }));
    client.cancel(id);
    EXPECT_EQ(answers, std::vector<HttpError>{HttpError::cancelled});
    client.cancel(id);
    testing::runEvents(0.3);
    EXPECT_EQ(answers, std::vector<HttpError>{HttpError::cancelled});
}

TEST_F(QtHttpClientTest, RefusedRequestsAnswerLaterAndNeverGoOut) {
    const HttpRequest refused[] = {
        {"file:///etc/passwd"},
        {server.url("/x"), {{"X-A", "1\r\nX-Injected: 2"}}},
    };
    for (const HttpRequest& request : refused) {
        bool answered = false;
        HttpError error = HttpError::none;
        client.get(request, [&](HttpAnswer answer) {
            answered = true;
            error = answer.error;
        });
        EXPECT_FALSE(answered) << "never from inside get()";
        ASSERT_TRUE(testing::runEvents(10, [&] { return answered; }));
        EXPECT_EQ(error, HttpError::other) << request.url;
    }
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(QtHttpClientTest, TheFetcherTakesAnyAnswerAndNothingForAFailure) {
    server.route("/found", {404, {}, "not here"});
    QtWebFetcher fetcher(client);
    std::optional<std::string> found = "unanswered";
    std::optional<std::string> unreachable = "unanswered";
    fetcher.get(server.url("/found"), [&found](std::optional<std::string> body) { found = body; });
    fetcher.get("http://127.0.0.1:1/", [&unreachable](std::optional<std::string> body) { unreachable = body; });
    ASSERT_TRUE(testing::runEvents(30, [&] { return found != "unanswered" && unreachable != "unanswered"; }));
    EXPECT_EQ(found, "not here");
    EXPECT_EQ(unreachable, std::nullopt);
}

}  // namespace
}  // namespace nimbril
