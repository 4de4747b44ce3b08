#pragma once
// `vesk mcp`: serves coding agents over standard input and output.

#include <string>
#include <vector>

namespace nimbril::vesk {

// The MCP role: the arguments after "mcp"; returns the exit code.
int mcpMain(const std::vector<std::string>& arguments);

}  // namespace nimbril::vesk
