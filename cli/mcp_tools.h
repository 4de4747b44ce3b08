#pragma once

// What `vesk mcp` declares to agents: its identity, its instructions and its three tools.

#include "cli/mcp_jsonrpc.h"

#include <optional>
#include <string>
#include <vector>

namespace nimbril::vesk {

inline constexpr const char* kMcpServerName = "nimbril";
inline constexpr const char* kMcpServerTitle = "Nimbril";

// Sent to the agent at initialisation.
extern const char* const kMcpInstructions;

struct ToolDeclaration {
    std::string name;
    std::string title;
    std::string description;
    OrderedJson inputSchema;
    std::optional<OrderedJson> outputSchema;
};

OrderedJson askSchema();
OrderedJson askOutputSchema();
OrderedJson progressSchema();
OrderedJson notifySchema();

// The tools in the order they are listed.
const std::vector<ToolDeclaration>& agentTools();

// The declaration of the tool with this name, or null.
const ToolDeclaration* findAgentTool(const std::string& name);

// The result of tools/list.
OrderedJson toolsListResult();

}  // namespace nimbril::vesk
