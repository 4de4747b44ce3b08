#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/change_notifier.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

// The one table of tools: the built-in ones, fixed at start, then those the installed
// extensions declare, which the extension host replaces whenever they change. Lookups hand out
// the kept tool (shared, so what a tool holds carries over between openings) and copies of
// declarations. Main thread only.
class ToolRegistry : public ChangeNotifier {
public:
    ToolRegistry() = default;
    explicit ToolRegistry(std::vector<std::shared_ptr<NotchTool>> builtins);
    // Tools known only by their declarations: each a placeholder that answers `unsupported`.
    explicit ToolRegistry(const std::vector<ToolDescriptor>& builtins);

    // The first tool, built-in ones first, whose id is exactly `id`; null when none is.
    std::shared_ptr<NotchTool> tool(const std::string& id) const;
    // Built-in tools first, then the extension tools, each in their order.
    std::vector<ToolDescriptor> descriptors() const;

    // Replaces the extension tools, in their order: one that would shadow a built-in tool is
    // dropped; extension tools with the same id all stay (lookups find the first).
    void setExtensionTools(std::vector<std::shared_ptr<NotchTool>> tools);
    void setExtensionTools(const std::vector<ToolDescriptor>& tools);

    // Every (tool, drop action) that can act on all the files, in table order.
    std::vector<std::pair<ToolDescriptor, ToolDropAction>> dropActions(const std::vector<std::string>& files) const;
    // The tools whose file fields take every one of the files.
    std::vector<ToolDescriptor> toolsAccepting(const std::vector<std::string>& files) const;

    // Whether there are at least `minimum` files and every one conforms to one of the known
    // `types` (unknown identifiers dropped). No files passes; a file without an extension, or no
    // known type at all, fails.
    static bool accepts(const std::vector<std::string>& types, const std::vector<std::string>& files,
                        std::int64_t minimum);

private:
    std::vector<std::shared_ptr<NotchTool>> m_builtins;
    std::vector<std::shared_ptr<NotchTool>> m_extensionTools;
};

}  // namespace nimbril
