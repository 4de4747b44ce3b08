#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/tools/tool_descriptor.h"

namespace nimbril {

// The one table of tools: the built-in ones, fixed at start, then those the installed
// extensions declare. Lookups hand out copies. Main thread only.
class ToolRegistry {
public:
    explicit ToolRegistry(std::vector<ToolDescriptor> builtins = {});

    // The built-in tool with that id, else the extension tool; none when no tool has it.
    std::optional<ToolDescriptor> tool(const std::string& id) const;
    // Built-in tools first, then the extension tools, each in their order.
    std::vector<ToolDescriptor> descriptors() const;

    void setExtensionTools(std::vector<ToolDescriptor> tools) { m_extensionTools = std::move(tools); }

private:
    std::vector<ToolDescriptor> m_builtins;
    std::vector<ToolDescriptor> m_extensionTools;
};

}  // namespace nimbril
