#include "app/tools/tool_registry.h"

#include <set>

#include "app/tools/tool_coding.h"
#include "app/tools/uniform_types.h"

namespace nimbril {
namespace {

std::vector<std::shared_ptr<NotchTool>> placeholders(const std::vector<ToolDescriptor>& descriptors) {
    std::vector<std::shared_ptr<NotchTool>> tools;
    for (const ToolDescriptor& descriptor : descriptors) tools.push_back(std::make_shared<PlaceholderTool>(descriptor));
    return tools;
}

}  // namespace

ToolRegistry::ToolRegistry(std::vector<std::shared_ptr<NotchTool>> builtins) : m_builtins(std::move(builtins)) {}

ToolRegistry::ToolRegistry(const std::vector<ToolDescriptor>& builtins) : m_builtins(placeholders(builtins)) {}

std::shared_ptr<NotchTool> ToolRegistry::tool(const std::string& id) const {
    for (const auto* list : {&m_builtins, &m_extensionTools})
        for (const std::shared_ptr<NotchTool>& tool : *list)
            if (tool->descriptor().id == id) return tool;
    return nullptr;
}

std::vector<ToolDescriptor> ToolRegistry::descriptors() const {
    std::vector<ToolDescriptor> all;
    all.reserve(m_builtins.size() + m_extensionTools.size());
    for (const auto* list : {&m_builtins, &m_extensionTools})
        for (const std::shared_ptr<NotchTool>& tool : *list) all.push_back(tool->descriptor());
    return all;
}

void ToolRegistry::setExtensionTools(std::vector<std::shared_ptr<NotchTool>> tools) {
    std::set<std::string> builtinIDs;
    for (const std::shared_ptr<NotchTool>& tool : m_builtins) builtinIDs.insert(tool->descriptor().id);
    std::erase_if(tools, [&](const std::shared_ptr<NotchTool>& tool) {
        return !tool || builtinIDs.contains(tool->descriptor().id);
    });
    m_extensionTools = std::move(tools);
    changed();
}

void ToolRegistry::setExtensionTools(const std::vector<ToolDescriptor>& tools) {
    setExtensionTools(placeholders(tools));
}

std::vector<std::pair<ToolDescriptor, ToolDropAction>> ToolRegistry::dropActions(
    const std::vector<std::string>& files) const {
    std::vector<std::pair<ToolDescriptor, ToolDropAction>> offered;
    for (const ToolDescriptor& descriptor : descriptors())
        for (const ToolDropAction& action : descriptor.dropActions)
            if (accepts(action.accepts, files, action.minimumFiles)) offered.emplace_back(descriptor, action);
    return offered;
}

std::vector<ToolDescriptor> ToolRegistry::toolsAccepting(const std::vector<std::string>& files) const {
    std::vector<ToolDescriptor> accepting;
    for (ToolDescriptor& descriptor : descriptors()) {
        const std::vector<std::string> types = descriptor.acceptedFileTypes();
        if (!types.empty() && accepts(types, files, 1)) accepting.push_back(std::move(descriptor));
    }
    return accepting;
}

bool ToolRegistry::accepts(const std::vector<std::string>& types, const std::vector<std::string>& files,
                           std::int64_t minimum) {
    if (static_cast<std::int64_t>(files.size()) < minimum) return false;
    std::vector<std::string> known;
    for (const std::string& type : types)
        if (UniformTypes::isKnown(type)) known.push_back(type);
    if (files.empty()) return true;
    for (const std::string& file : files) {
        const std::optional<std::string> type = UniformTypes::typeOfFile(pathOfFileURL(file));
        if (!type) return false;
        bool fits = false;
        for (const std::string& accepted : known) fits = fits || UniformTypes::conforms(*type, accepted);
        if (!fits) return false;
    }
    return true;
}

}  // namespace nimbril
