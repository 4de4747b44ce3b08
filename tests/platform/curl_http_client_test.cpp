// The web client against a server on 127.0.0.1.
#include "app/platform/network/fake_network_reachability.h"
#include "app/platform/network/curl_failure.h"
#include "app/platform/network/curl_http_client.h"
#include "app/platform/network/qt_request_rules.h"
#include "app/platform/network/qt_web_fetcher.h"

#include "tests/platform/gzip_bytes.h"
#include "tests/platform/http_answer_wait.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace curl_http_client_test {

using testing::LoopbackHttpServer;

class CurlHttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::ensureCoreApplication(); }

    HttpAnswer fetch(HttpRequest request) { return testing::fetchOne(client, std::move(request)); }

    LoopbackHttpServer server;
    CurlHttpClient client;
};

struct Served {
    const char* name;
    LoopbackHttpServer::Reply reply;
    int status;
    std::string body;
};

void PrintTo(const Served& c, std::ostream* out) { *out << c.name; }

class ServerAnswers : public CurlHttpClientTest, public ::testing::WithParamInterface<Served> {};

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

TEST_F(CurlHttpClientTest, HeadersGoInOrderAndNoCookieIsKept) {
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

TEST_F(CurlHttpClientTest, TheAnswersHeadersComeInTheOrderReceived) {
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

TEST_F(CurlHttpClientTest, ARequestWithABodyIsAPost) {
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

TEST_F(CurlHttpClientTest, ARedirectToAnotherOriginIsNotFollowedAndThatOriginHearsNothing) {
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

TEST_F(CurlHttpClientTest, ARedirectWithinTheOriginIsFollowedWithItsHeaders) {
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

class BodyCaps : public CurlHttpClientTest, public ::testing::WithParamInterface<Capped> {};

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

struct Packed {
    const char* name;
    std::string body;  // as sent, gzip-packed
    HttpError error;
    std::string unpacked;
};

void PrintTo(const Packed& c, std::ostream* out) { *out << c.name; }

class PackedBodies : public CurlHttpClientTest, public ::testing::WithParamInterface<Packed> {};

// The cap counts what a packed body unpacks to: a few kilobytes that unpack past it are too
// large, as a body sent whole would be.
TEST_P(PackedBodies, UnpackWithinTheCap) {
    server.route("/packed",
                 {200, {{"Content-Encoding", "gzip"}, {"Content-Type", "application/json"}}, GetParam().body});
    const HttpAnswer answer = fetch({server.url("/packed")});
    EXPECT_EQ(answer.error, GetParam().error) << answer.errorText;
    EXPECT_EQ(answer.body, GetParam().unpacked);
    if (GetParam().error == HttpError::tooLarge) {
        EXPECT_EQ(answer.errorText, "the answer is too large (" + server.url("/packed") + ")");
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, PackedBodies,
                         ::testing::Values(Packed{"a small answer", testing::gzipped(R"({"value": 41.5})"),
                                                  HttpError::none, R"({"value": 41.5})"},
                                           Packed{"zeros past the default cap",
                                                  testing::gzippedZeros(HttpRequest::kDefaultBodyCap + (6 << 20)),
                                                  HttpError::tooLarge, ""}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A body cut off at the cap must not keep its connection busy: the next requests to the same
// server still get their answers.
TEST_F(CurlHttpClientTest, AnEndlessBodyCutAtTheCapLeavesTheServerReachable) {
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

TEST_F(CurlHttpClientTest, AServerThatNeverAnswersTimesOutWithoutShowingSecrets) {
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

TEST_F(CurlHttpClientTest, NoServerIsNoServerReached) {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const auto port = closed.serverPort();
    closed.close();
    const HttpAnswer answer = fetch({"http://127.0.0.1:" + std::to_string(port) + "/"});
    EXPECT_TRUE(reachedNoServer(answer.error)) << answer.errorText;
}

TEST_F(CurlHttpClientTest, AnyMethodGoesOutWithOrWithoutABody) {
    struct Case {
        const char* method;
        std::optional<std::string> body;
        std::string sentMethod;
        std::string sentBody;
    };
    const Case cases[] = {
        {"PUT", "{\"a\":1}", "PUT", "{\"a\":1}"}, {"DELETE", std::nullopt, "DELETE", ""},
        {"DELETE", "gone", "DELETE", "gone"},     {"PATCH", "p", "PATCH", "p"},
        {"HEAD", std::nullopt, "HEAD", ""},       {"GET", std::nullopt, "GET", ""},
        {"OPTIONS", std::nullopt, "OPTIONS", ""},
    };
    server.route("/any", {200, {{"X-Seen", "yes"}}, "body"});
    for (const Case& c : cases) {
        HttpRequest request{server.url("/any")};
        request.method = c.method;
        request.postBody = c.body;
        const HttpAnswer answer = fetch(request);
        EXPECT_EQ(answer.status, 200) << c.method << ": " << answer.errorText;
        EXPECT_EQ(answer.header("X-Seen"), "yes") << c.method;
        EXPECT_EQ(answer.body, c.sentMethod == "HEAD" ? "" : "body") << c.method;
        ASSERT_FALSE(server.received().empty());
        EXPECT_EQ(server.received().back().method, c.sentMethod);
        EXPECT_EQ(server.received().back().body, c.sentBody) << c.method;
    }
    HttpRequest refused{server.url("/any")};
    refused.method = "GET X";
    EXPECT_EQ(fetch(refused).error, HttpError::other);
}

TEST_F(CurlHttpClientTest, AnAnswerTellsWhereItCameFromAndHowLongItTook) {
    server.route("/move", {302, {{"Location", "/there?x=1"}}, ""});
    server.route("/there", {200, {}, "arrived"});
    const HttpAnswer answer = fetch({server.url("/move")});
    EXPECT_EQ(answer.body, "arrived");
    EXPECT_EQ(answer.effectiveUrl, server.url("/there?x=1"));
    EXPECT_GT(answer.seconds, 0);
    EXPECT_LT(answer.seconds, 30);
    EXPECT_FALSE(answer.truncated);
}

TEST_F(CurlHttpClientTest, NoLessSafeRedirectsGoToAnotherOriginButNotDownToHttp) {
    LoopbackHttpServer elsewhere;
    elsewhere.route("/land", {200, {}, "landed"});
    server.route("/leave", {307, {{"Location", elsewhere.url("/land")}}, ""});
    HttpRequest request{server.url("/leave")};
    request.redirects = HttpRequest::Redirects::noLessSafe;
    const HttpAnswer answer = fetch(request);
    EXPECT_EQ(answer.status, 200) << answer.errorText;
    EXPECT_EQ(answer.body, "landed");
    EXPECT_EQ(answer.effectiveUrl, elsewhere.url("/land"));

    server.route("/loop", {302, {{"Location", "/loop"}}, ""});
    request.url = server.url("/loop");
    EXPECT_EQ(fetch(request).error, HttpError::redirectLoop);
}

struct Truncated {
    const char* name;
    std::size_t size;
    bool chunked;
    bool truncated;
};

void PrintTo(const Truncated& c, std::ostream* out) { *out << c.name; }

class BodyTruncation : public CurlHttpClientTest, public ::testing::WithParamInterface<Truncated> {};

TEST_P(BodyTruncation, ABodyThatReachesTheCapIsCutThere) {
    constexpr std::size_t kCap = 5'242'880;
    server.route("/big", {200,
                          {{"Content-Type", "application/octet-stream"}},
                          std::string(GetParam().size, 'x'),
                          false,
                          GetParam().chunked});
    HttpRequest request{server.url("/big")};
    request.bodyCap = kCap;
    request.truncatesAtCap = true;
    const HttpAnswer answer = fetch(request);
    EXPECT_EQ(answer.error, HttpError::none) << answer.errorText;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.truncated, GetParam().truncated);
    EXPECT_EQ(answer.body.size(), std::min(GetParam().size, kCap));
    EXPECT_EQ(answer.header("Content-Type"), "application/octet-stream");
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyTruncation,
                         ::testing::Values(Truncated{"six megabytes", 6 << 20, false, true},
                                           Truncated{"six megabytes in chunks", 6 << 20, true, true},
                                           Truncated{"exactly the cap", 5'242'880, false, true},
                                           Truncated{"one byte less", 5'242'879, false, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The cut transfer drops its connection: the next request to the server is not held up behind a
// body nobody reads (a stall would show as the short standstill time-out).
TEST_F(CurlHttpClientTest, AnEndlessBodyCutAtTheCapLeavesTheServerReachableAtOnce) {
    server.route("/endless", {200, {}, std::string(64 << 10, 'x'), false, true, true});
    server.route("/small", {200, {}, "small"});
    HttpRequest endless{server.url("/endless")};
    endless.bodyCap = 5'242'880;
    endless.truncatesAtCap = true;
    const HttpAnswer cut = fetch(endless);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.body.size(), 5'242'880u);
    HttpRequest small{server.url("/small")};
    small.timeoutSeconds = 2;
    const HttpAnswer answer = fetch(small);
    EXPECT_EQ(answer.error, HttpError::none) << answer.errorText;
    EXPECT_EQ(answer.body, "small");
}

TEST_F(CurlHttpClientTest, TheWholeTransferHasALimit) {
    server.route("/endless", {200, {}, std::string(1024, 'x'), false, true, true});
    HttpRequest request{server.url("/endless")};
    request.bodyCap = std::size_t{1} << 40;
    request.wholeTransferSeconds = 0.5;
    const HttpAnswer answer = fetch(request);
    EXPECT_EQ(answer.error, HttpError::timeout) << answer.errorText;
    // The limit, not the standstill time-out (the body never stands still), ended it.
    EXPECT_GE(answer.seconds, 0.45);
    EXPECT_LT(answer.seconds, HttpRequest::kDefaultTimeoutSeconds);
}

TEST_F(CurlHttpClientTest, FailuresNameTheirKind) {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const std::string port = std::to_string(closed.serverPort());
    closed.close();
    server.route("/short", {200, {}, "partial", false, false, false, true});
    server.route("/hang", {200, {}, "", true});

    struct Case {
        const char* name;
        std::string url;
        bool networkUp;
        HttpError kind;
    };
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + port + "/", true, HttpError::cannotConnect},
        {"refused here while offline", "http://127.0.0.1:" + port + "/", false, HttpError::cannotConnect},
        {"no such host", "http://nimbril-test.invalid/", true, HttpError::hostNotFound},
        {"no such host while offline", "http://nimbril-test.invalid/", false, HttpError::noConnection},
        {"cut short", server.url("/short"), true, HttpError::connectionLost},
        {"not a web address", "mailto:someone", true, HttpError::other},
    };
    for (const Case& c : cases) {
        FakeNetworkReachability network;
        network.up = c.networkUp;
        CurlHttpClient watched(nullptr, &network);
        std::vector<HttpAnswer> answers;
        watched.get({c.url}, [&answers](HttpAnswer answer) { answers.push_back(std::move(answer)); });
        ASSERT_TRUE(testing::runEvents(30, [&] { return !answers.empty(); })) << c.name;
        EXPECT_EQ(answers.front().error, c.kind) << c.name << ": " << answers.front().errorText;
        EXPECT_EQ(answers.front().status, 0) << c.name;
    }
}

TEST(TransferFailureTest, QtErrorsReadAsKinds) {
    using E = QNetworkReply::NetworkError;
    struct Case {
        E error;
        TransferTrouble trouble;
        HttpError kind;
    };
    const TransferTrouble offline{.offline = true};
    const Case cases[] = {
        {E::TimeoutError, {}, HttpError::timeout},
        {E::OperationCanceledError, {}, HttpError::timeout},
        {E::HostNotFoundError, {}, HttpError::hostNotFound},
        {E::HostNotFoundError, offline, HttpError::noConnection},
        {E::ConnectionRefusedError, {}, HttpError::cannotConnect},
        {E::ConnectionRefusedError, offline, HttpError::noConnection},
        {E::TemporaryNetworkFailureError, {}, HttpError::noConnection},
        {E::RemoteHostClosedError, {}, HttpError::connectionLost},
        {E::RemoteHostClosedError, offline, HttpError::connectionLost},
        {E::SslHandshakeFailedError, {}, HttpError::secureConnection},
        {E::SslHandshakeFailedError, {.certificate = true}, HttpError::certificate},
        {E::TooManyRedirectsError, {}, HttpError::redirectLoop},
        {E::ProtocolUnknownError, {}, HttpError::badAddress},
        {E::ProtocolFailure, {}, HttpError::notHttp},
        {E::AuthenticationRequiredError, {}, HttpError::loginRequired},
        {E::InsecureRedirectError, {}, HttpError::other},
        {E::UnknownContentError, {}, HttpError::other},
    };
    for (const Case& c : cases) EXPECT_EQ(transferFailure(c.error, c.trouble).kind, c.kind) << int(c.error);
    EXPECT_STREQ(transferFailure(E::InsecureRedirectError, {}).phrase, "redirected to another site");
    EXPECT_STREQ(transferFailure(E::InsecureRedirectError, {.noLessSafeRedirects = true}).phrase,
                 "redirected from https to http");
}

TEST(TransferFailureTest, CurlErrorsReadAsKinds) {
    struct Case {
        CURLcode code;
        bool offline;
        HttpError kind;
    };
    const Case cases[] = {
        {CURLE_OPERATION_TIMEDOUT, false, HttpError::timeout},
        {CURLE_COULDNT_RESOLVE_HOST, false, HttpError::hostNotFound},
        {CURLE_COULDNT_RESOLVE_HOST, true, HttpError::noConnection},
        {CURLE_COULDNT_CONNECT, false, HttpError::cannotConnect},
        {CURLE_COULDNT_CONNECT, true, HttpError::noConnection},
        {CURLE_COULDNT_RESOLVE_PROXY, false, HttpError::noConnection},
        {CURLE_GOT_NOTHING, false, HttpError::connectionLost},
        {CURLE_PARTIAL_FILE, true, HttpError::connectionLost},
        {CURLE_RECV_ERROR, false, HttpError::connectionLost},
        {CURLE_SSL_CONNECT_ERROR, false, HttpError::secureConnection},
        {CURLE_PEER_FAILED_VERIFICATION, false, HttpError::certificate},
        {CURLE_TOO_MANY_REDIRECTS, false, HttpError::redirectLoop},
        {CURLE_UNSUPPORTED_PROTOCOL, false, HttpError::badAddress},
        {CURLE_WEIRD_SERVER_REPLY, false, HttpError::notHttp},
        {CURLE_BAD_CONTENT_ENCODING, false, HttpError::notHttp},
        {CURLE_LOGIN_DENIED, false, HttpError::loginRequired},
        {CURLE_ABORTED_BY_CALLBACK, false, HttpError::other},
    };
    for (const Case& c : cases) EXPECT_EQ(curlFailure(c.code, c.offline).kind, c.kind) << int(c.code);
    EXPECT_STREQ(curlFailure(CURLE_PEER_FAILED_VERIFICATION).phrase, "the certificate is not trusted");
}

TEST_F(CurlHttpClientTest, CancelAnswersOnceFromInsideTheCallAndNothingFollows) {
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

TEST_F(CurlHttpClientTest, RefusedRequestsAnswerLaterAndNeverGoOut) {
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

TEST_F(CurlHttpClientTest, TheFetcherTakesAnyAnswerAndNothingForAFailure) {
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

}  // namespace curl_http_client_test
}  // namespace nimbril
