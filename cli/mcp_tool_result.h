#pragma once
// What one MCP tool call gives back: a text, maybe structured content, maybe marked an error.

#include "cli/mcp_jsonrpc.h"

#include <optional>
#include <string>

namespace nimbril::vesk {

struct ToolResult {
    std::string text;
    bool isError = false;
    std::optional<OrderedJson> structured;

    static ToolResult success(std::string text) { return ToolResult{std::move(text), false, std::nullopt}; }
    static ToolResult failure(std::string text) { return ToolResult{std::move(text), true, std::nullopt}; }

    // The result object of tools/call.
    OrderedJson toJson() const {
        OrderedJson result = {{"content", OrderedJson::array({{{"type", "text"}, {"text", text}}})}};
        if (structured) result["structuredContent"] = *structured;
        if (isError) result["isError"] = true;
        return result;
    }
};

}  // namespace nimbril::vesk
