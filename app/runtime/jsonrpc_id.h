#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace nimbril {

// The id of a JSON-RPC request: a number or a string, written back exactly as it came. A number
// never equals a string.
struct JSONRPCID {
    std::variant<std::int64_t, std::string> value;

    static JSONRPCID number(std::int64_t number) { return JSONRPCID{number}; }
    static JSONRPCID string(std::string text) { return JSONRPCID{std::move(text)}; }

    friend bool operator==(const JSONRPCID&, const JSONRPCID&) = default;
};

}  // namespace nimbril
