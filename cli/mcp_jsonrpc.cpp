#include "cli/mcp_jsonrpc.h"

#include "app/base/json_nesting.h"

namespace nimbril::vesk {
namespace {

RpcMessage invalid(OrderedJson id, int code, std::string message) {
    RpcMessage result;
    result.kind = RpcMessage::Kind::Invalid;
    result.id = std::move(id);
    result.errorCode = code;
    result.errorMessage = std::move(message);
    return result;
}

bool usableId(const OrderedJson& id) {
    // JSON-RPC allows null ids, but MCP requires a string or an integer.
    return id.is_string() || id.is_number_integer();
}

}  // namespace

RpcMessage parseRpcLine(std::string_view line) {
    // Refused before parsing: copying or writing a deeper value would recurse once per level.
    if (!jsonNestingWithinLimit(line)) {
        return invalid(nullptr, rpc::kParseError, "Parse error: the message nests too deeply");
    }
    OrderedJson value = OrderedJson::parse(line.begin(), line.end(), nullptr, false);
    if (value.is_discarded()) {
        return invalid(nullptr, rpc::kParseError, "Parse error: the line is not JSON");
    }
    if (value.is_array()) {
        return invalid(nullptr, rpc::kInvalidRequest, "Invalid Request: batches are not supported");
    }
    if (!value.is_object()) {
        return invalid(nullptr, rpc::kInvalidRequest, "Invalid Request: a message must be a JSON object");
    }
    const auto idIt = value.find("id");
    const bool hasId = idIt != value.end();
    OrderedJson id = hasId && usableId(*idIt) ? *idIt : OrderedJson();
    const auto version = value.find("jsonrpc");
    if (version == value.end() || *version != "2.0") {
        return invalid(id, rpc::kInvalidRequest, "Invalid Request: \"jsonrpc\" must be \"2.0\"");
    }
    const auto method = value.find("method");
    if (method == value.end()) {
        if (value.contains("result") || value.contains("error")) {
            RpcMessage response;
            response.kind = RpcMessage::Kind::Response;
            response.id = std::move(id);
            return response;
        }
        return invalid(id, rpc::kInvalidRequest, "Invalid Request: \"method\" is missing");
    }
    if (!method->is_string()) {
        return invalid(id, rpc::kInvalidRequest, "Invalid Request: \"method\" must be a string");
    }
    if (hasId && !usableId(*idIt)) {
        return invalid(nullptr, rpc::kInvalidRequest, "Invalid Request: \"id\" must be a string or an integer");
    }
    RpcMessage message;
    message.kind = hasId ? RpcMessage::Kind::Request : RpcMessage::Kind::Notification;
    message.id = std::move(id);
    message.method = method->get<std::string>();
    const auto params = value.find("params");
    if (params != value.end() && !params->is_null()) {
        if (!params->is_object()) {
            return invalid(message.id, rpc::kInvalidParams, "Invalid params: \"params\" must be an object");
        }
        message.params = *params;
    }
    return message;
}

std::string dumpJson(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string rpcResultLine(const OrderedJson& id, OrderedJson result) {
    OrderedJson line = {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
    return dumpJson(line);
}

std::string rpcErrorLine(const OrderedJson& id, int code, std::string_view message) {
    OrderedJson line = {
        {"jsonrpc", "2.0"},
        {"id", id},
        {"error", {{"code", code}, {"message", std::string(message)}}},
    };
    return dumpJson(line);
}

}  // namespace nimbril::vesk
