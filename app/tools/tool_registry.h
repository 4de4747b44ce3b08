#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/tools/tool_spec.h"

namespace nimbril {

// The one table of tools: the built-in ones, fixed at start, then those the installed
// extensions declare. Lookups hand out copies. Main thread only.
class ToolRegistry {
public:
    explicit ToolRegistry(std::vector<ToolSpec> builtins = {});

    // The built-in tool with that id, else the extension tool; none when no tool has it.
    std::optional<ToolSpec> tool(const std::string& id) const;
    // Built-in tools first, then the extension tools, each in their order.
    std::vector<ToolSpec> specs() const;

    void setExtensionTools(std::vector<ToolSpec> tools) { m_extensionTools = std::move(tools); }

private:
    std::vector<ToolSpec> m_builtins;
    std::vector<ToolSpec> m_extensionTools;
};

}  // namespace nimbril
