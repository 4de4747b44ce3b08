// RuntimeProcess requests and answers: ids, time-outs, exactly-once completion, replies.
#include "runtime_process_fixture.h"

#include <cmath>

namespace nimbril::testing {
namespace runtime_process_requests_test {

TEST_F(RuntimeProcessTest, WithoutAChildARequestFailsAtOnceAndWritesNothing) {
    auto before = ask("extension.run");
    EXPECT_EQ(before->calls, 0) << "completions never come from inside the call";
    scheduler.runDue();
    EXPECT_TRUE(before->failedWith(RuntimeProcessError::notRunning()));
    EXPECT_EQ(before->result->error().description(), "The runtime process isn’t running.");

    startReady();
    child().exit(1);
    auto between = ask("extension.run");
    scheduler.runDue();
    EXPECT_TRUE(between->failedWith(RuntimeProcessError::notRunning()));
    EXPECT_EQ(sent(launcher.child(0)).size(), 1u) << "only initialize was ever written";
}

TEST_F(RuntimeProcessTest, ARequestIsOneLineWithTheNextId) {
    startReady();
    auto outcome = ask("extension.load", json(R"({"id":"dev.x.y","preferences":{"n":3}})"));
    EXPECT_EQ(
        lastSent(),
        json(R"({"jsonrpc":"2.0","id":2,"method":"extension.load","params":{"id":"dev.x.y","preferences":{"n":3}}})"));
    answer(2, R"({"loaded":true})");
    EXPECT_EQ(outcome->calls, 0);
    scheduler.runDue();
    EXPECT_TRUE(outcome->succeededWith(json(R"({"loaded":true})")));
}

TEST_F(RuntimeProcessTest, ParamsJSONCannotWriteFailWithoutSpendingAnId) {
    startReady();
    auto bad = ask("tool.run", JSONValue::object({{"values", std::nan("")}}));
    auto good = ask("tool.run");
    scheduler.runDue();
    EXPECT_TRUE(bad->failedWith(RuntimeProcessError::encodingFailed()));
    EXPECT_EQ(lastSentId(), 2);
    EXPECT_EQ(sent(child()).size(), 2u);
    EXPECT_EQ(good->calls, 0);
}

TEST_F(RuntimeProcessTest, ATimeOutCompletesOnceAndALateAnswerIsDropped) {
    startReady();
    auto outcome = ask("extension.unload", JSONValue::Object{}, 5);
    scheduler.advance(4.99);
    EXPECT_EQ(outcome->calls, 0);
    scheduler.advance(0.01);
    EXPECT_TRUE(outcome->failedWith(RuntimeProcessError::timedOut()));
    EXPECT_EQ(outcome->result->error().description(), "The runtime didn’t respond in time.");
    EXPECT_TRUE(child().isRunning()) << "a slow runtime is left running";

    answer(2, "{}");
    child().exit(0);
    scheduler.advance(60);
    EXPECT_EQ(outcome->calls, 1);
}

TEST_F(RuntimeProcessTest, EveryWayARequestEndsCompletesItExactlyOnce) {
    startReady();
    auto answered = ask("a", JSONValue::Object{}, 5);
    auto failed = ask("b", JSONValue::Object{}, 5);
    answer(2, "1");
    answer(2, "2");  // a second answer for the same id
    child().exit(4);
    scheduler.advance(30);
    EXPECT_TRUE(answered->succeededWith(1.0));
    EXPECT_TRUE(failed->failedWith(RuntimeProcessError::terminated(4)));
    EXPECT_EQ(failed->result->error().description(), "The runtime process exited (status 4).");
}

TEST_F(RuntimeProcessTest, CompletionsAndEventsKeepTheOrderTheyHappenedIn) {
    startReady();
    std::vector<std::string> order;
    runtime->setEventHandler(
        [&](const RuntimeEvent& event) { order.push_back(std::get<RuntimeNotification>(event).method); });
    runtime->request("x", JSONValue::Object{}, 5, [&](const RuntimeResult&) { order.push_back("answer"); });
    child().output("{\"method\":\"first\"}\n{\"id\":2,\"result\":{}}\n{\"method\":\"second\"}\n");
    scheduler.runDue();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "answer", "second"}));
}

// The origin of a request the current child sends with `id` (given as JSON text).
RuntimeRequestOrigin askedBy(RuntimeProcessTest& test, const std::string& id) {
    test.events.clear();
    test.child().output(R"({"jsonrpc":"2.0","id":)" + id + R"(,"method":"host.secrets.get","params":{}})" + "\n");
    test.scheduler.runDue();
    EXPECT_EQ(test.events.size(), 1u);
    const auto* request = test.events.empty() ? nullptr : std::get_if<RuntimeIncomingRequest>(&test.events.back());
    return request ? request->origin() : RuntimeRequestOrigin{};
}

TEST_F(RuntimeProcessTest, RepliesEchoTheIdAsItCame) {
    startReady();
    runtime->respond(askedBy(*this, R"("r-7")"), json(R"({"value":null})"));
    EXPECT_EQ(lastSent(), json(R"({"jsonrpc":"2.0","id":"r-7","result":{"value":null}})"));
    runtime->respond(askedBy(*this, "12"), JSONValue());
    EXPECT_EQ(lastSent(), json(R"({"jsonrpc":"2.0","id":12,"result":null})"));
    runtime->respondError(askedBy(*this, "13"), -32601, "unknown method host.oauth.frob");
    EXPECT_EQ(lastSent(),
              json(R"({"jsonrpc":"2.0","id":13,"error":{"code":-32601,"message":"unknown method host.oauth.frob"}})"));
    runtime->respondError(askedBy(*this, R"("s")"), -32000, "the keyring couldn’t store it");
    EXPECT_EQ(lastSent(),
              json(R"({"jsonrpc":"2.0","id":"s","error":{"code":-32000,"message":"the keyring couldn’t store it"}})"));
}

TEST_F(RuntimeProcessTest, RepliesWithoutAChildAreDropped) {
    runtime->respond(RuntimeRequestOrigin{JSONRPCID::number(1), 0}, JSONValue::Object{});
    runtime->respondError(RuntimeRequestOrigin{JSONRPCID::number(1), 0}, -32602, "invalid params");
    startReady();
    const RuntimeRequestOrigin asked = askedBy(*this, "1");
    child().exit(0);
    runtime->respond(asked, JSONValue::Object{});
    EXPECT_EQ(sent(launcher.child(0)).size(), 1u);
}

// A child that ends with a request unanswered, and its successor asking under the same id: the
// late answer belongs to nobody and never reaches the new child.
TEST_F(RuntimeProcessTest, AnAnswerForAnEndedChildNeverReachesTheNextOne) {
    struct Case {
        const char* name;
        bool asError;
    };
    for (const Case& c : {Case{"result", false}, Case{"error", true}}) {
        SCOPED_TRACE(c.name);
        makeRuntime();
        events.clear();
        const std::size_t before = launcher.childCount();
        startReady();
        const RuntimeRequestOrigin first = askedBy(*this, "1");
        child().exit(1);
        scheduler.advance(RuntimeProcess::restartDelay(1) + 1);
        ASSERT_EQ(launcher.childCount(), before + 2);
        answer(lastSentId(), kReadyAnswer);
        scheduler.runDue();
        const RuntimeRequestOrigin second = askedBy(*this, "1");
        EXPECT_EQ(first.id, second.id);
        EXPECT_NE(first.generation, second.generation);
        const std::size_t written = sent(child()).size();
        if (c.asError)
            runtime->respondError(first, -32000, "late");
        else
            runtime->respond(first, json(R"({"value":"late"})"));
        EXPECT_EQ(sent(child()).size(), written);
        runtime->respond(second, json(R"({"value":"now"})"));
        EXPECT_EQ(lastSent(), json(R"({"jsonrpc":"2.0","id":1,"result":{"value":"now"}})"));
    }
}

TEST_F(RuntimeProcessTest, AFailedWriteIsLogged) {
    startReady();
    child().reportWriteFailure("Broken pipe");
    EXPECT_EQ(logs.messages(LogLevel::Error, "Failed writing to runtime stdin: "),
              std::vector<std::string>{"Failed writing to runtime stdin: Broken pipe"});
}

}  // namespace runtime_process_requests_test
}  // namespace nimbril::testing
