#pragma once

#include "app/runtime/json_value.h"
#include "app/runtime/jsonrpc_id.h"
#include "app/runtime/runtime_process_error.h"

#include <cstdint>
#include <string>
#include <variant>

namespace nimbril {

// The runtime answered "initialize": it is ready for extension requests.
struct RuntimeReady {
    std::string runtimeVersion;
    std::string nodeVersion;
    friend bool operator==(const RuntimeReady&, const RuntimeReady&) = default;
};

// A notification from the runtime; params are null when the message had none.
struct RuntimeNotification {
    std::string method;
    JSONValue params;
    friend bool operator==(const RuntimeNotification&, const RuntimeNotification&) = default;
};

// Who asked: a request's id and the child that sent it. Children reuse ids, so an answer is
// written only to the child that asked.
struct RuntimeRequestOrigin {
    JSONRPCID id;
    std::uint64_t generation = 0;
    friend bool operator==(const RuntimeRequestOrigin&, const RuntimeRequestOrigin&) = default;
};

// A request from the runtime, to be answered with respond or respondError to its origin.
struct RuntimeIncomingRequest {
    JSONRPCID id;
    std::string method;
    JSONValue params;
    // The number of the child that sent it (RuntimeProcess counts its children from 1).
    std::uint64_t generation = 0;
    RuntimeRequestOrigin origin() const { return RuntimeRequestOrigin{id, generation}; }
    friend bool operator==(const RuntimeIncomingRequest&, const RuntimeIncomingRequest&) = default;
};

// The child died or could not be started; a restart is planned unless the runtime is stopping.
struct RuntimeCrashed {
    RuntimeProcessError error;
    friend bool operator==(const RuntimeCrashed&, const RuntimeCrashed&) = default;
};

using RuntimeEvent = std::variant<RuntimeReady, RuntimeNotification, RuntimeIncomingRequest, RuntimeCrashed>;

}  // namespace nimbril
