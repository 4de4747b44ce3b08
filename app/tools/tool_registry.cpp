#include "app/tools/tool_registry.h"

#include <algorithm>

namespace nimbril {

ToolRegistry::ToolRegistry(std::vector<ToolDescriptor> builtins) : m_builtins(std::move(builtins)) {}

std::optional<ToolDescriptor> ToolRegistry::tool(const std::string& id) const {
    for (const std::vector<ToolDescriptor>* list : {&m_builtins, &m_extensionTools}) {
        const auto found =
            std::find_if(list->begin(), list->end(), [&](const ToolDescriptor& tool) { return tool.id == id; });
        if (found != list->end()) return *found;
    }
    return std::nullopt;
}

std::vector<ToolDescriptor> ToolRegistry::descriptors() const {
    std::vector<ToolDescriptor> all = m_builtins;
    all.insert(all.end(), m_extensionTools.begin(), m_extensionTools.end());
    return all;
}

}  // namespace nimbril
