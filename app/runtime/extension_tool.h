#pragma once

#include "app/runtime/extension_tool_running.h"
#include "app/tools/notch_tool.h"
#include "app/tools/tool_descriptor.h"

#include <memory>
#include <string>

namespace nimbril {

// A tool an extension offers, as the tool registry lists it: the descriptor's id is
// "<extension id>/<tool id>", and `name` is the tool's own id that calls carry. Calls go to the
// runner, which may be gone by then (a tool outlives the host in an open panel).
class ExtensionTool final : public NotchTool {
public:
    ExtensionTool(ToolDescriptor descriptor, std::string extensionID, std::string name,
                  std::weak_ptr<ExtensionToolRunning> runner = {})
        : m_descriptor(std::move(descriptor)),
          m_extensionID(std::move(extensionID)),
          m_name(std::move(name)),
          m_runner(std::move(runner)) {}

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    const std::string& extensionID() const { return m_extensionID; }
    const std::string& name() const { return m_name; }

    // The runtime's requests have their own time limits; a cancelled run still answers.
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    void performDrop(const std::string& action, const std::vector<std::string>& files, const RunContext& context,
                     DropDone done) override;

    // The same tool of the same extension; the runner does not count.
    friend bool operator==(const ExtensionTool& a, const ExtensionTool& b) {
        return a.m_descriptor == b.m_descriptor && a.m_extensionID == b.m_extensionID && a.m_name == b.m_name;
    }

private:
    ToolError unavailable() const;

    ToolDescriptor m_descriptor;
    std::string m_extensionID;
    std::string m_name;
    std::weak_ptr<ExtensionToolRunning> m_runner;
};

}  // namespace nimbril
