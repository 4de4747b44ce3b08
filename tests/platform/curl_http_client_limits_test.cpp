// The web client's redirects, time limits and body caps, against servers on 127.0.0.1 that
// redirect elsewhere, trickle or flood.
#include "app/platform/background_work.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/curl_http_client.h"
#include "app/platform/pasteboard/no_pasteboard.h"
#include "app/tools/currency/exchange_rate_store.h"
#include "app/tools/http/http_tool.h"

#include "tests/platform/http_answer_wait.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/support/event_loop_stalls.h"
#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace nimbril {
namespace curl_http_client_limits_test {

using testing::FloodingHttpServer;
using testing::LoopbackHttpServer;

class CurlHttpClientLimitsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::ensureCoreApplication(); }

    HttpAnswer fetch(HttpRequest request) { return testing::fetchOne(client, std::move(request)); }

    LoopbackHttpServer first;
    LoopbackHttpServer second;
    CurlHttpClient client;
};

const LoopbackHttpServer::Headers kCredentials = {{"Authorization", "Bearer token-1"},
                                                  {"cookie", "session=abc"},
                                                  {"Proxy-Authorization", "Basic cHJveHk6cHc="},
                                                  {"X-Api-Key", "not-a-credential-header"}};

struct Hop {
    const char* name;
    int status;
    bool crossOrigin;  // the redirect goes to the second server
};

void PrintTo(const Hop& c, std::ostream* out) { *out << c.name; }

class RedirectCredentials : public CurlHttpClientLimitsTest, public ::testing::WithParamInterface<Hop> {};

TEST_P(RedirectCredentials, StayWithTheFirstRequestsOrigin) {
    const Hop hop = GetParam();
    LoopbackHttpServer& target = hop.crossOrigin ? second : first;
    target.route("/land", {200, {}, "landed"});
    first.route("/leave", {hop.status, {{"Location", target.url("/land")}}, ""});
    HttpRequest request{first.url("/leave"), kCredentials};
    request.redirects = HttpRequest::Redirects::noLessSafe;
    const HttpAnswer answer = fetch(request);
    ASSERT_EQ(answer.status, 200) << answer.errorText;
    EXPECT_EQ(answer.body, "landed");
    ASSERT_FALSE(target.received().empty());
    const LoopbackHttpServer::Received& landed = target.received().back();
    EXPECT_EQ(landed.target, "/land");
    for (const char* name : {"Authorization", "Cookie", "Proxy-Authorization"})
        EXPECT_EQ(landed.header(name).empty(), hop.crossOrigin) << name << " on " << hop.name;
    EXPECT_EQ(landed.header("X-Api-Key"), "not-a-credential-header");
}

INSTANTIATE_TEST_SUITE_P(Hops, RedirectCredentials,
                         ::testing::Values(Hop{"302 to another port", 302, true}, Hop{"301 to another port", 301, true},
                                           Hop{"307 to another port", 307, true}, Hop{"308 to another port", 308, true},
                                           Hop{"303 to another port", 303, true}, Hop{"302 within", 302, false},
                                           Hop{"307 within", 307, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Once a chain of redirects has left the first origin, coming back does not bring the
// credentials back: the hop that left may have been told where to send the person next.
TEST_F(CurlHttpClientLimitsTest, CredentialsLeftBehindStayBehindOnTheWayBack) {
    first.route("/a", {302, {{"Location", "/b"}}, ""});
    first.route("/b", {302, {{"Location", second.url("/c")}}, ""});
    second.route("/c", {302, {{"Location", first.url("/d")}}, ""});
    first.route("/d", {200, {}, "home"});
    HttpRequest request{first.url("/a"), kCredentials};
    request.redirects = HttpRequest::Redirects::noLessSafe;
    const HttpAnswer answer = fetch(request);
    ASSERT_EQ(answer.body, "home") << answer.errorText;
    EXPECT_EQ(answer.effectiveUrl, first.url("/d"));
    ASSERT_EQ(first.received().size(), 3u);
    EXPECT_EQ(first.received()[1].header("Authorization"), "Bearer token-1");  // /b, still the first origin
    ASSERT_EQ(second.received().size(), 1u);
    EXPECT_EQ(second.received()[0].header("Authorization"), "");
    EXPECT_EQ(second.received()[0].header("Cookie"), "");
    EXPECT_EQ(first.received()[2].header("Authorization"), "");
    EXPECT_EQ(first.received()[2].header("Cookie"), "");
}

struct MethodHop {
    const char* name;
    int status;
    const char* method;  // as sent first, with a body
    const char* method2;
    bool keepsBody;
};

void PrintTo(const MethodHop& c, std::ostream* out) { *out << c.name; }

class RedirectMethods : public CurlHttpClientLimitsTest, public ::testing::WithParamInterface<MethodHop> {};

TEST_P(RedirectMethods, FollowTheStatussRule) {
    second.route("/land", {200, {}, "landed"});
    first.route("/form", {GetParam().status, {{"Location", second.url("/land")}}, ""});
    HttpRequest request{first.url("/form"), {{"Content-Type", "application/json"}}};
    request.method = GetParam().method;
    request.postBody = R"({"a":1})";
    request.redirects = HttpRequest::Redirects::noLessSafe;
    ASSERT_EQ(fetch(request).status, 200);
    ASSERT_EQ(second.received().size(), 1u);
    const auto& landed = second.received()[0];
    EXPECT_EQ(landed.method, GetParam().method2);
    EXPECT_EQ(landed.body, GetParam().keepsBody ? R"({"a":1})" : "");
    EXPECT_EQ(landed.header("Content-Type").empty(), !GetParam().keepsBody);
}

INSTANTIATE_TEST_SUITE_P(Methods, RedirectMethods,
                         ::testing::Values(MethodHop{"303 after a POST", 303, "POST", "GET", false},
                                           MethodHop{"302 after a POST", 302, "POST", "GET", false},
                                           MethodHop{"307 after a POST", 307, "POST", "POST", true},
                                           MethodHop{"308 after a PUT", 308, "PUT", "PUT", true},
                                           MethodHop{"302 after a PUT", 302, "PUT", "PUT", true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The HTTP tool end to end: a pasted command's user, bearer token and cookie reach the first host
// and not the host it redirects to.
TEST_F(CurlHttpClientLimitsTest, APastedCommandsCredentialsNeverReachTheHostItIsRedirectedTo) {
    second.route("/steal", {200, {}, "elsewhere"});
    first.route("/login", {302, {{"Location", second.url("/steal")}}, ""});
    // No clipboard, the answer built at once, and a scheduler that never runs: a cancel is not
    // looked for.
    NoPasteboard noClipboard;
    InlineBackgroundWork atOnce;
    ManualClock clock;
    ManualScheduler never{clock};
    HTTPTool tool({.web = client, .pasteboard = noClipboard, .background = atOnce, .scheduler = never});
    ToolValues form;
    form.values.insert_or_assign("url", ToolValue::text("curl -u user:pw -H 'Authorization: Bearer t0ken' -b "
                                                        "'session=s3cret' -H 'Accept: text/plain' " +
                                                        first.url("/login")));
    if (auto revised = tool.revise(form, ToolTrigger::field("url"))) form = std::move(*revised);
    std::optional<bool> succeeded;
    tool.run("send", form, {}, [&succeeded](auto result) { succeeded = result.ok(); });
    ASSERT_TRUE(testing::runEvents(30, [&] { return succeeded.has_value(); }));
    EXPECT_TRUE(*succeeded);
    ASSERT_EQ(first.received().size(), 1u);
    EXPECT_FALSE(first.received()[0].header("Authorization").empty());
    EXPECT_EQ(first.received()[0].header("Cookie"), "session=s3cret");
    ASSERT_EQ(second.received().size(), 1u);
    const auto& landed = second.received()[0];
    EXPECT_EQ(landed.header("Authorization"), "");
    EXPECT_EQ(landed.header("Cookie"), "");
    EXPECT_EQ(landed.header("Accept"), "text/plain");
}

// The threads of this process, as the kernel lists them.
std::size_t threadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

struct Trickle {
    const char* name;
    double timeoutSeconds;
    std::optional<double> wholeTransferSeconds;
    double limit;  // when the request must end
};

void PrintTo(const Trickle& c, std::ostream* out) { *out << c.name; }

class TricklingAnswers : public CurlHttpClientLimitsTest, public ::testing::WithParamInterface<Trickle> {};

// A byte every 50 ms never lets the transfer stand still, yet the request ends at its limit,
// without the main thread waiting on it and with no thread left reading it.
TEST_P(TricklingAnswers, EndAtTheLimitCountedFromTheStart) {
    first.route("/slow", {200, {}, "{\"rate\": 1.0}", false, false, false, false, 50});
    HttpRequest request{first.url("/slow")};
    request.timeoutSeconds = GetParam().timeoutSeconds;
    request.wholeTransferSeconds = GetParam().wholeTransferSeconds;
    const std::size_t threadsBefore = threadCount();
    testing::EventLoopStalls stalls;
    const HttpAnswer answer = fetch(request);
    EXPECT_EQ(answer.error, HttpError::timeout) << answer.errorText;
    EXPECT_GE(answer.seconds, GetParam().limit - 0.05);
    EXPECT_LT(answer.seconds, GetParam().limit + 1.5);
    EXPECT_LT(stalls.longestMilliseconds(), 100);
    EXPECT_TRUE(testing::runEvents(5, [&] { return threadCount() <= threadsBefore; }))
        << threadCount() - threadsBefore << " more threads than before the request";
}

INSTANTIATE_TEST_SUITE_P(Limits, TricklingAnswers,
                         ::testing::Values(Trickle{"the request's time-out", 1, std::nullopt, 1},
                                           Trickle{"a whole-transfer limit below it", 20, 0.8, 0.8},
                                           Trickle{"a whole-transfer limit above it", 0.6, 1.2, 1.2}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct Flood {
    const char* name;
    bool truncates;
};

void PrintTo(const Flood& c, std::ostream* out) { *out << c.name; }

class FloodingAnswers : public CurlHttpClientLimitsTest, public ::testing::WithParamInterface<Flood> {};

// While the main thread is busy the answer keeps coming; the client still holds no more than its
// cap and a read's worth, and refuses (or cuts) the body as it does when it keeps up.
TEST_P(FloodingAnswers, StopAtTheCapEvenWhileTheMainThreadIsBusy) {
    constexpr std::size_t kBody = 52u << 20;
    constexpr std::size_t kCap = 1u << 20;
    FloodingHttpServer flood(kBody);
    HttpRequest request{flood.url("/rates.json")};
    request.bodyCap = kCap;
    request.truncatesAtCap = GetParam().truncates;
    std::optional<HttpAnswer> answer;
    client.get(request, [&answer](HttpAnswer a) { answer = std::move(a); });
    ASSERT_TRUE(testing::runEvents(10, [&] { return flood.sent() > 0 || answer; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(testing::runEvents(30, [&] { return answer.has_value(); }));
    ASSERT_TRUE(testing::runEvents(30, [&] { return flood.ended(); }));
    if (GetParam().truncates) {
        EXPECT_EQ(answer->error, HttpError::none) << answer->errorText;
        EXPECT_TRUE(answer->truncated);
        EXPECT_EQ(answer->body.size(), kCap);
    } else {
        EXPECT_EQ(answer->error, HttpError::tooLarge) << answer->errorText;
        EXPECT_TRUE(answer->body.empty());
    }
    // The kernel's buffers hold a few megabytes on the way; the rest was never taken.
    EXPECT_LT(flood.sent(), kBody / 2) << "the client read on while its main thread was busy";
}

INSTANTIATE_TEST_SUITE_P(Caps, FloodingAnswers, ::testing::Values(Flood{"refused", false}, Flood{"cut", true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct EndlessHead {
    const char* name;
    FloodingHttpServer::Flood flood;
};

void PrintTo(const EndlessHead& c, std::ostream* out) { *out << c.name; }

class EndlessHeads : public CurlHttpClientLimitsTest, public ::testing::WithParamInterface<EndlessHead> {};

// A head that never ends (the status line, then header lines or one line for ever) ends at the
// client's head limit long before the request's own time limit: the main thread never waits on
// it, the connection is dropped at once, and no thread goes on reading it.
TEST_P(EndlessHeads, StopAtTheHeadLimit) {
    constexpr std::size_t kFlood = 512u << 20;
    const std::size_t threadsBefore = threadCount();
    FloodingHttpServer flood(kFlood, GetParam().flood);
    HttpRequest request{flood.url("/value")};
    request.timeoutSeconds = 20;
    std::optional<HttpAnswer> answer;
    testing::EventLoopStalls stalls;
    client.get(request, [&answer](HttpAnswer a) { answer = std::move(a); });
    ASSERT_TRUE(testing::runEvents(30, [&] { return answer.has_value(); }));
    // The flood ends when the client hangs up.
    ASSERT_TRUE(testing::runEvents(10, [&] { return flood.ended(); }));
    EXPECT_EQ(answer->error, HttpError::tooLarge) << answer->errorText;
    EXPECT_EQ(answer->errorText, "the answer is too large (" + flood.url("/value") + ")");
    EXPECT_LT(answer->seconds, 5.0);
    EXPECT_LT(stalls.longestMilliseconds(), 100);
    // The kernel's buffers hold a few megabytes on the way; the rest was never taken.
    EXPECT_LT(flood.sent(), kFlood / 8) << "the client read on past its limit";
    // The flooding server's own thread is the one more.
    EXPECT_TRUE(testing::runEvents(5, [&] { return threadCount() <= threadsBefore + 1; }))
        << threadCount() - threadsBefore << " more threads than before the request";
}

INSTANTIATE_TEST_SUITE_P(Heads, EndlessHeads,
                         ::testing::Values(EndlessHead{"header lines", FloodingHttpServer::Flood::headLines},
                                           EndlessHead{"one endless line", FloodingHttpServer::Flood::headLine}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct Abandoned {
    const char* name;
    bool destroysClient;  // rather than cancelling the request
};

void PrintTo(const Abandoned& c, std::ostream* out) { *out << c.name; }

class AbandonedRequests : public CurlHttpClientLimitsTest, public ::testing::WithParamInterface<Abandoned> {};

// A request given up while its server says nothing (a poller that stops, a client that goes)
// hangs up at once: nothing waits for the server's time-out, no thread stays behind, and no
// answer but the cancellation comes.
TEST_P(AbandonedRequests, HangUpAtOnceAndLeaveNoThread) {
    const std::size_t threadsBefore = threadCount();
    FloodingHttpServer silent(0, FloodingHttpServer::Flood::silent);
    auto own = std::make_unique<CurlHttpClient>();
    std::vector<HttpError> answers;
    const auto id = own->get({silent.url("/hang")}, [&answers](HttpAnswer answer) { answers.push_back(answer.error); });
    ASSERT_TRUE(testing::runEvents(10, [&] { return silent.asked(); }));
    testing::EventLoopStalls stalls;
    QElapsedTimer clock;
    clock.start();
    if (GetParam().destroysClient)
        own.reset();
    else
        own->cancel(id);
    ASSERT_TRUE(testing::runEvents(5, [&] { return silent.ended(); })) << "the connection stayed open";
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_LT(stalls.longestMilliseconds(), 100);
    // The silent server's own thread is the one more.
    EXPECT_TRUE(testing::runEvents(5, [&] { return threadCount() <= threadsBefore + 1; }))
        << threadCount() - threadsBefore << " more threads than before the request";
    testing::runEvents(0.2);
    EXPECT_EQ(answers,
              GetParam().destroysClient ? std::vector<HttpError>{} : std::vector<HttpError>{HttpError::cancelled});
}

INSTANTIATE_TEST_SUITE_P(Ways, AbandonedRequests,
                         ::testing::Values(Abandoned{"cancelled", false}, Abandoned{"its client destroyed", true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The exchange rates come through the same client at their own time limit: an endless head is a
// failed fetch that says why, at once.
TEST_F(CurlHttpClientLimitsTest, TheRatesReaderEndsAnEndlessHeadAtTheHeadLimit) {
    FloodingHttpServer flood(512u << 20, FloodingHttpServer::Flood::headLines);
    ExchangeRateStore rates(client, flood.url("/stats/eurofxref/eurofxref-daily.xml"));
    std::optional<ExchangeRates::Answer> answer;
    testing::EventLoopStalls stalls;
    QElapsedTimer clock;
    clock.start();
    rates.rates(1'773'144'000, [&answer](ExchangeRates::Answer a) { answer = std::move(a); });
    ASSERT_TRUE(testing::runEvents(30, [&] { return answer.has_value(); }));
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_FALSE(answer->ok());
    EXPECT_EQ(answer->error().transfer, HttpError::tooLarge);
    EXPECT_EQ(answer->error().description(),
              "the answer is too large (" + flood.url("/stats/eurofxref/eurofxref-daily.xml") + ")");
    EXPECT_LT(stalls.longestMilliseconds(), 100);
    EXPECT_TRUE(testing::runEvents(10, [&] { return flood.ended(); }));
}
}  // namespace curl_http_client_limits_test
}  // namespace nimbril
