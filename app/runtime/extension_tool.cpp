#include "app/runtime/extension_tool.h"

namespace nimbril {

ToolError ExtensionTool::unavailable() const {
    return ToolError::failed(m_descriptor.title + " isn’t available right now.");
}

void ExtensionTool::run(const std::string& action, const ToolValues& values, const RunContext&, RunDone done) {
    auto runner = m_runner.lock();
    if (!runner) return done(unavailable());
    runner->runTool(m_extensionID, m_name, action, values, std::move(done));
}

void ExtensionTool::performDrop(const std::string& action, const std::vector<std::string>& files, const RunContext&,
                                DropDone done) {
    auto runner = m_runner.lock();
    if (!runner) return done(unavailable());
    runner->dropOnTool(m_extensionID, m_name, action, files, std::move(done));
}

}  // namespace nimbril
