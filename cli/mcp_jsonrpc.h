#pragma once

// JSON-RPC 2.0 messages as the MCP stdio transport frames them: one JSON object per line.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace nimbril::vesk {

using OrderedJson = nlohmann::ordered_json;

namespace rpc {
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
}  // namespace rpc

// One line read from the client, sorted into what the server has to do with it.
struct RpcMessage {
    enum class Kind {
        Request,       // has a method and an id: answer it
        Notification,  // has a method and no id: never answered
        Response,      // answers a request of ours; the server sends none, so it is ignored
        Invalid,       // answer with `errorCode` / `errorMessage` under `id` (null when unknown)
    };
    Kind kind = Kind::Invalid;
    OrderedJson id;  // a string or an integer, echoed back exactly
    std::string method;
    OrderedJson params;  // an object, or null when absent
    int errorCode = 0;
    std::string errorMessage;
};

// Parses one line (without its line end). Never throws.
RpcMessage parseRpcLine(std::string_view line);

// The line (without the line end) of a successful answer.
std::string rpcResultLine(const OrderedJson& id, OrderedJson result);

// The line (without the line end) of an error answer; a null id is allowed for unreadable requests.
std::string rpcErrorLine(const OrderedJson& id, int code, std::string_view message);

// Compact JSON text that never throws: text that is not UTF-8 is replaced rather than refused.
std::string dumpJson(const OrderedJson& value);

}  // namespace nimbril::vesk
