#include "app/tools/tool_registry.h"

#include <algorithm>

namespace nimbril {

ToolRegistry::ToolRegistry(std::vector<ToolSpec> builtins) : m_builtins(std::move(builtins)) {}

std::optional<ToolSpec> ToolRegistry::tool(const std::string& id) const {
    for (const std::vector<ToolSpec>* list : {&m_builtins, &m_extensionTools}) {
        const auto found =
            std::find_if(list->begin(), list->end(), [&](const ToolSpec& tool) { return tool.id == id; });
        if (found != list->end()) return *found;
    }
    return std::nullopt;
}

std::vector<ToolSpec> ToolRegistry::specs() const {
    std::vector<ToolSpec> all = m_builtins;
    all.insert(all.end(), m_extensionTools.begin(), m_extensionTools.end());
    return all;
}

}  // namespace nimbril
