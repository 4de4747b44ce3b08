// The custom source over the real web client and two servers on this computer.
#include <gtest/gtest.h>

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/curl_http_client.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/sources/builtins/custom/custom_source.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/sources/source_context.h"
#include "tests/platform/gzip_bytes.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/sources/custom/custom_test_context.h"
#include "tests/sources/source_test_support.h"
#include "tests/support/event_loop_stalls.h"
#include "tests/support/qt_event_loop.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace nimbril::testing {
namespace custom_loopback_test {

class CustomLoopbackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    void start(const CustomVesk& vesk) {
        store->save(vesk);
        ASSERT_TRUE(store->setToken(std::string("s3cret"), vesk.id).ok());
        context = customContext(sent, clock);
        source = std::make_unique<CustomSource>(
            context, CustomSource::Ports{.customVesks = *store, .web = web, .scheduler = scheduler});
        source->start();
        EXPECT_TRUE(runEvents(20, [this] { return !sentCards(sent).empty(); }));
    }

    ManualClock clock{1'773'144'000};
    ManualScheduler scheduler{clock};
    CurlHttpClient web;
    std::shared_ptr<CustomVeskStore> store =
        std::make_shared<CustomVeskStore>(std::nullopt, std::make_shared<MemorySecretsStore>());
    std::vector<VeskMessage> sent;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<CustomSource> source;
};

TEST_F(CustomLoopbackTest, TheVesksHeadersGoInOrderWithTheTokenLast) {
    LoopbackHttpServer server;
    server.route("/value", {200, {{"Content-Type", "application/json"}}, R"({"value": 41.5})"});
    CustomVesk vesk = CustomVesk::make();
    vesk.name = "Value";
    vesk.url = server.url("/value") + "?key=abc";
    vesk.path = "value";
    vesk.headers = {{"X-Zeta", "1"}, {"X-Alpha", "2"}, {"Authorization", "Key own"}};
    start(vesk);
    ASSERT_EQ(server.received().size(), 1u);
    std::vector<std::string> ours;
    for (const auto& [name, value] : server.received()[0].headers)
        if (name == "X-Zeta" || name == "X-Alpha" || name == "Authorization") ours.push_back(name + ": " + value);
    EXPECT_EQ(ours, (std::vector<std::string>{"X-Zeta: 1", "X-Alpha: 2", "Authorization: Bearer s3cret"}));
    EXPECT_EQ(std::get<StatContent>(sentCards(sent).back().content.storage).value, TypedValue::number(41.5));
}

TEST_F(CustomLoopbackTest, ARedirectToAnotherOriginCarriesNoToken) {
    LoopbackHttpServer elsewhere;
    elsewhere.route("/steal", {200, {}, "1"});
    LoopbackHttpServer server;
    server.route("/value", {302, {{"Location", elsewhere.url("/steal")}}, ""});
    CustomVesk vesk = CustomVesk::make();
    vesk.name = "Value";
    vesk.url = server.url("/value");
    start(vesk);
    EXPECT_TRUE(elsewhere.received().empty());
    ASSERT_FALSE(sentCards(sent).empty());
    const VeskPayload card = sentCards(sent).back();
    // The client's own sentence: the redirect was not followed.
    EXPECT_EQ(card.state, VeskState::Offline);
    EXPECT_NE(card.subtitle.value_or("").find("redirected to another site"), std::string::npos);
}

TEST_F(CustomLoopbackTest, ProblemSentencesNeverCarryTheQueryOrUserInfo) {
    LoopbackHttpServer server;
    CustomVesk vesk = CustomVesk::make();
    vesk.name = "Value";
    // A port nobody listens on: the request fails with the client's own sentence.
    vesk.url = "http://user:pass@127.0.0.1:9/value?key=abc";
    start(vesk);
    ASSERT_FALSE(sentCards(sent).empty());
    const std::string sentence = sentCards(sent).back().subtitle.value_or("");
    EXPECT_FALSE(sentence.empty());
    EXPECT_EQ(sentence.find("key=abc"), std::string::npos) << sentence;
    EXPECT_EQ(sentence.find("pass"), std::string::npos) << sentence;
}

struct Oversized {
    const char* name;
    std::function<std::string(LoopbackHttpServer&, std::unique_ptr<FloodingHttpServer>&)> serve;  // gives the address
};

void PrintTo(const Oversized& c, std::ostream* out) { *out << c.name; }

class OversizedAnswers : public CustomLoopbackTest, public ::testing::WithParamInterface<Oversized> {};

// An answer past the client's limits is the client's sentence on the card, at once and without
// holding the main thread: not a reading of what little came through.
TEST_P(OversizedAnswers, SayTheAnswerIsTooLarge) {
    LoopbackHttpServer server;
    std::unique_ptr<FloodingHttpServer> flood;
    CustomVesk vesk = CustomVesk::make();
    vesk.name = "Value";
    vesk.url = GetParam().serve(server, flood);
    vesk.path = "value";
    EventLoopStalls stalls;
    QElapsedTimer clock;
    clock.start();
    start(vesk);
    ASSERT_FALSE(sentCards(sent).empty());
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_LT(stalls.longestMilliseconds(), 100);
    const VeskPayload card = sentCards(sent).back();
    EXPECT_EQ(card.state, VeskState::Offline);
    EXPECT_EQ(card.subtitle.value_or(""), "the answer is too large (" + addressForErrors(vesk.url) + ")");
}

INSTANTIATE_TEST_SUITE_P(
    Limits, OversizedAnswers,
    ::testing::Values(Oversized{"a head that never ends",
                                [](LoopbackHttpServer&, std::unique_ptr<FloodingHttpServer>& flood) {
                                    flood = std::make_unique<FloodingHttpServer>(512u << 20,
                                                                                 FloodingHttpServer::Flood::headLines);
                                    return flood->url("/value");
                                }},
                      Oversized{"a packed body that unpacks past the cap",
                                [](LoopbackHttpServer& server, std::unique_ptr<FloodingHttpServer>&) {
                                    server.route("/value", {200,
                                                            {{"Content-Encoding", "gzip"}},
                                                            gzippedZeros(HttpRequest::kDefaultBodyCap + (6 << 20))});
                                    return server.url("/value");
                                }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A source stopped while its server has not answered yet hangs up at once: the request does not
// wait out its time limit, and nothing it brings later reaches a card.
TEST_F(CustomLoopbackTest, AStoppedSourceHangsUpOnARequestUnderWay) {
    FloodingHttpServer silent(0, FloodingHttpServer::Flood::silent);
    CustomVesk vesk = CustomVesk::make();
    vesk.name = "Value";
    vesk.url = silent.url("/value");
    vesk.path = "value";
    store->save(vesk);
    context = customContext(sent, clock);
    source = std::make_unique<CustomSource>(
        context, CustomSource::Ports{.customVesks = *store, .web = web, .scheduler = scheduler});
    source->start();
    ASSERT_TRUE(runEvents(10, [&] { return silent.asked(); }));
    const std::size_t cardsBefore = sentCards(sent).size();
    source->stop();
    EXPECT_TRUE(runEvents(2, [&] { return silent.ended(); })) << "the request stayed open";
    runEvents(0.1);
    EXPECT_EQ(sentCards(sent).size(), cardsBefore);
}

}  // namespace custom_loopback_test
}  // namespace nimbril::testing
