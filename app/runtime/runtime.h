#pragma once

#include "app/base/result.h"
#include "app/runtime/json_value.h"
#include "app/runtime/jsonrpc_id.h"
#include "app/runtime/runtime_event.h"
#include "app/runtime/runtime_process_error.h"

#include <cstdint>
#include <functional>
#include <string>

namespace nimbril {

// An answer's result (null when it had none), or why there is none.
using RuntimeResult = Result<JSONValue, RuntimeProcessError>;

// The extension runtime as its owner sees it: a child that speaks JSON-RPC, started, stopped,
// asked and answered. Events and completions arrive in order on the owner's thread, never from
// inside a call made here; each request completes exactly once; nothing arrives once the
// runtime is destroyed.
class Runtime {
public:
    using Completion = std::function<void(const RuntimeResult&)>;
    using EventHandler = std::function<void(const RuntimeEvent&)>;

    virtual ~Runtime() = default;

    // Set before start(); events are not kept for a handler that comes later.
    virtual void setEventHandler(EventHandler handler) = 0;
    // Starts the child the first time; later calls, and calls after stop(), do nothing.
    virtual void start() = 0;
    // Asks the child to shut down, ends it and ends the events; `done` follows the last event.
    // Nothing restarts afterwards.
    virtual void stop(std::function<void()> done) = 0;
    // Sends a request; `done` gets the answer or the failure (notRunning at once while no child
    // runs, timedOut when no answer comes within the time-out).
    virtual void request(std::string method, JSONValue params, double timeoutSeconds, Completion done) = 0;
    // Answer a request from the runtime. Without a child, or when the child that asked has
    // ended, the answer is dropped: a later child may use the same id for another request.
    virtual void respond(const RuntimeRequestOrigin& to, const JSONValue& result) = 0;
    virtual void respondError(const RuntimeRequestOrigin& to, std::int64_t code, const std::string& message) = 0;
};

}  // namespace nimbril
