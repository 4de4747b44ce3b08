#include "tests/runtime/host_test_support.h"

namespace nimbril::testing {
namespace host_presses_test {

// Presses on cards go back to whoever made the card.
class HostPresses : public HostTest {
protected:
    FakeRuntime& ready(const std::string& cardID = "a") {
        m_cardID = cardID;
        writeUser("dev.example.a", "A");
        FakeRuntime& runtime = startReady();
        settle(runtime);
        runtime.send(RuntimeNotification{
            "vesk.update",
            JSONValue::object(
                {{"extensionId", "dev.example.a"},
                 {"payload", json(R"({"id":")" + cardID +
                                  R"(","seq":1,"title":"Card","layout":"progress","data":{},)"
                                  R"("actions":[{"id":"go","label":"Go"},{"id":"say","label":"Say","input":"text"},)"
                                  R"({"id":"site","label":"Site","url":"https://example.org/x"}]})")}})});
        scheduler.advance(1);
        return runtime;
    }
    Vesk card() const { return *store.vesk(m_cardID); }
    VeskAction action(const std::string& id) const {
        for (const VeskAction& action : card().payload.actions)
            if (action.id == id) return action;
        ADD_FAILURE() << "no action " << id;
        return {};
    }
    std::vector<const FakeRuntime::Request*> actions(FakeRuntime& runtime) const {
        std::vector<const FakeRuntime::Request*> found;
        for (const auto& request : runtime.requests)
            if (request.method == "extension.action") found.push_back(&request);
        return found;
    }
    std::string m_cardID;
};

TEST_F(HostPresses, TheExtensionIsAskedAndItsAnswerSettlesThePress) {
    struct Case {
        const char* name;
        const char* cardID;
        RuntimeResult answer;
    };
    const Case cases[] = {
        {"answered with a card", "a", RuntimeResult(json(R"({"emitted":{"a":3}})"))},
        {"answered without cards", "b", RuntimeResult(json("{}"))},
        {"failed", "c", RuntimeResult(RuntimeProcessError::timedOut())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.reset();
        runtimes.clear();
        std::filesystem::remove_all(userFolder());
        FakeRuntime& runtime = ready(c.cardID);
        host->perform(action("go"), card(), std::nullopt);
        ASSERT_EQ(actions(runtime).size(), 1u);
        EXPECT_EQ(actions(runtime)[0]->params,
                  json(R"({"id":"dev.example.a","veskId":")" + std::string(c.cardID) + R"(","actionId":"go"})"));
        EXPECT_EQ(actions(runtime)[0]->timeoutSeconds, 15);
        EXPECT_EQ(card().pressed, std::set<std::string>{"go"});
        runtime.answer("extension.action", c.answer);
        // Settled either way: the button shows as it was sent.
        EXPECT_TRUE(card().pressed.empty());
    }
}

TEST_F(HostPresses, ARepeatedPressIsSentOnlyWithText) {
    FakeRuntime& runtime = ready();
    host->perform(action("say"), card(), std::string("first"));
    host->perform(action("go"), card(), std::nullopt);
    host->perform(action("go"), card(), std::nullopt);
    host->perform(action("say"), card(), std::string("second"));
    auto sent = actions(runtime);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(*sent[0]->params.find("input")->string(), "first");
    EXPECT_EQ(*sent[1]->params.find("actionId")->string(), "go");
    EXPECT_EQ(*sent[2]->params.find("input")->string(), "second");
    // The repeated press was not recorded, so its failure ends nothing.
    runtime.requests[runtime.requests.size() - 1].answered = true;
    runtime.requests.back().done(RuntimeProcessError::timedOut());
    EXPECT_EQ(card().pressed, (std::set<std::string>{"go", "say"}));
}

TEST_F(HostPresses, AnAddressOnlyOpensAndARuntimeAwayDoesNothing) {
    FakeRuntime& runtime = ready();
    host->perform(action("site"), card(), std::nullopt);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/x"});
    EXPECT_TRUE(card().pressed.empty());
    EXPECT_TRUE(actions(runtime).empty());

    runtime.send(RuntimeCrashed{RuntimeProcessError::terminated(1)});
    host->perform(action("go"), card(), std::nullopt);
    EXPECT_TRUE(actions(runtime).empty());
    EXPECT_TRUE(card().pressed.empty());
}

}  // namespace host_presses_test
}  // namespace nimbril::testing
