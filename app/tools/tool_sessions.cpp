#include "app/tools/tool_sessions.h"

namespace nimbril {

std::shared_ptr<ToolSession> ToolSessions::session(std::shared_ptr<NotchTool> tool, const ToolInput& input) {
    const ToolDescriptor& descriptor = tool->descriptor();
    std::shared_ptr<ToolSession> session;
    if (const auto kept = m_sessions.find(descriptor.id); kept != m_sessions.end()) {
        if (kept->second->tool().descriptor() == descriptor) {
            session = kept->second;
        } else {
            session = ToolSession::make(tool, m_services);
            ToolValues carried = session->values();
            for (const ToolField& field : descriptor.fields) {
                const ToolValue* old = kept->second->values().find(field.id);
                if (!old) continue;
                if (std::optional<ToolValue> fitted = old->coerced(field.kind))
                    carried.values.insert_or_assign(field.id, std::move(*fitted));
            }
            session->setValues(std::move(carried));
        }
    }
    if (!session) session = ToolSession::make(tool, m_services);
    if (descriptor.remembersInputs) m_sessions.insert_or_assign(descriptor.id, session);
    session->apply(input);
    return session;
}

std::shared_ptr<ToolSession> ToolSessions::preset(std::shared_ptr<NotchTool> tool,
                                                  const std::map<std::string, ToolValue>& values,
                                                  std::vector<ToolBlock> blocks) {
    auto session = ToolSession::make(tool, m_services);
    ToolValues preset = session->values();
    for (const auto& [id, value] : values) preset.values.insert_or_assign(id, value);
    session->setValues(std::move(preset));
    session->setBlocks(std::move(blocks));
    m_sessions.insert_or_assign(tool->descriptor().id, session);
    return session;
}

std::shared_ptr<ToolSession> ToolSessions::find(const std::string& toolID) const {
    const auto found = m_sessions.find(toolID);
    return found == m_sessions.end() ? nullptr : found->second;
}

}  // namespace nimbril
