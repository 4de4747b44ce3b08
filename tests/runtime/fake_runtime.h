#pragma once
// A runtime that records what the host asks of it and answers when the test says so.

#include "app/runtime/runtime.h"
#include "app/runtime/runtime_process.h"

#include <functional>
#include <string>
#include <vector>

namespace nimbril::testing {

class FakeRuntime final : public Runtime {
public:
    struct Request {
        std::string method;
        JSONValue params;
        double timeoutSeconds = 0;
        Completion done;
        bool answered = false;
    };
    struct ResultAnswer {
        JSONRPCID id;
        JSONValue result;
    };
    struct ErrorAnswer {
        JSONRPCID id;
        std::int64_t code;
        std::string message;
    };

    explicit FakeRuntime(RuntimeConfiguration configuration) : configuration(std::move(configuration)) {}

    void setEventHandler(EventHandler handler) override { m_handler = std::move(handler); }
    void start() override { ++starts; }
    void stop(std::function<void()> done) override {
        ++stops;
        stopDone = std::move(done);
    }
    void request(std::string method, JSONValue params, double timeoutSeconds, Completion done) override {
        requests.push_back({std::move(method), std::move(params), timeoutSeconds, std::move(done)});
    }
    void respond(const RuntimeRequestOrigin& to, const JSONValue& result) override {
        results.push_back({to.id, result});
    }
    void respondError(const RuntimeRequestOrigin& to, std::int64_t code, const std::string& message) override {
        errors.push_back({to.id, code, message});
    }

    void send(const RuntimeEvent& event) {
        if (m_handler) m_handler(event);
    }
    bool hasHandler() const { return static_cast<bool>(m_handler); }

    // The methods asked so far, in order; with `extensionID` only those whose params name it.
    std::vector<std::string> methods(const std::string& extensionID = "") const {
        std::vector<std::string> names;
        for (const Request& request : requests) {
            const JSONValue* id = request.params.find("id");
            if (extensionID.empty() || (id && id->string() && *id->string() == extensionID))
                names.push_back(request.method);
        }
        return names;
    }
    // Answers the oldest unanswered request of that method; false when there is none.
    bool answer(const std::string& method, const RuntimeResult& result) {
        // The answer may make new requests, so no reference into the list is held across it.
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if (requests[i].answered || requests[i].method != method) continue;
            requests[i].answered = true;
            Completion done = requests[i].done;
            done(result);
            return true;
        }
        return false;
    }
    // Answers every unanswered request of that method with the same result, oldest first.
    int answerAll(const std::string& method, const RuntimeResult& result) {
        int answered = 0;
        while (answer(method, result)) ++answered;
        return answered;
    }

    RuntimeConfiguration configuration;
    std::vector<Request> requests;
    std::vector<ResultAnswer> results;
    std::vector<ErrorAnswer> errors;
    int starts = 0;
    int stops = 0;
    std::function<void()> stopDone;

private:
    EventHandler m_handler;
};

}  // namespace nimbril::testing
