#pragma once

#include "runtime_test_support.h"

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/process/fake_child_process.h"
#include "app/runtime/runtime_process.h"

#include <memory>
#include <string>
#include <vector>

namespace nimbril::testing {

inline const std::string kReadyAnswer = R"({"protocolVersion":1,"runtimeVersion":"1.4.0","nodeVersion":"v22.24.0"})";

// A RuntimeProcess over the scripted fake child, with time moved by hand.
class RuntimeProcessTest : public ::testing::Test {
public:
    RuntimeProcessTest() { makeRuntime(); }

    void makeRuntime(Environment extra = {}) {
        RuntimeConfiguration configuration{"/opt/node/bin/node",
                                           "/usr/share/nimbril/runtime/host.js",
                                           "/home/ada/.local/share/Nimbril/Data",
                                           "de_CH",
                                           "Europe/Zurich",
                                           std::move(extra)};
        runtime = std::make_unique<RuntimeProcess>(configuration, launcher, scheduler,
                                                   Environment{{"PATH", "/usr/bin:/bin"}, {"HOME", "/home/ada"}});
        runtime->setEventHandler([this](const RuntimeEvent& event) { events.push_back(event); });
    }

    FakeChildProcessLauncher::Child& child() { return launcher.last(); }

    // The messages written to a child, parsed.
    std::vector<JSONValue> sent(FakeChildProcessLauncher::Child& to) {
        std::vector<JSONValue> messages;
        for (const std::string& line : to.writtenLines()) messages.push_back(json(line));
        return messages;
    }
    JSONValue lastSent() {
        auto messages = sent(child());
        return messages.empty() ? JSONValue() : messages.back();
    }
    // The id of the latest request written to the current child.
    std::int64_t lastSentId() {
        const JSONValue message = lastSent();
        const JSONValue* id = message.find("id");
        return id && id->number() ? static_cast<std::int64_t>(*id->number()) : -1;
    }

    void answer(std::int64_t id, const std::string& result) {
        child().output(R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"result":)" + result + "}\n");
    }

    // Starts the runtime and answers "initialize"; the ready event is taken off the list.
    void startReady() {
        runtime->start();
        answer(lastSentId(), kReadyAnswer);
        scheduler.runDue();
        ASSERT_EQ(events.size(), 1u);
        ASSERT_TRUE(std::holds_alternative<RuntimeReady>(events.front()));
        events.clear();
    }

    std::shared_ptr<Outcome> ask(const std::string& method, JSONValue params = JSONValue::Object{},
                                 double timeout = 10) {
        auto outcome = std::make_shared<Outcome>();
        runtime->request(method, std::move(params), timeout, recordInto(outcome));
        return outcome;
    }

    std::vector<RuntimeCrashed> crashes() const {
        std::vector<RuntimeCrashed> found;
        for (const RuntimeEvent& event : events)
            if (auto* crash = std::get_if<RuntimeCrashed>(&event)) found.push_back(*crash);
        return found;
    }

    ManualClock clock{1000};
    ManualScheduler scheduler{clock};
    FakeChildProcessLauncher launcher;
    std::unique_ptr<RuntimeProcess> runtime;
    std::vector<RuntimeEvent> events;
    LogCapture logs;
};

}  // namespace nimbril::testing
