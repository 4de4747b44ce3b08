#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/tools/tool_session.h"

namespace nimbril {

// The sessions kept for tools that remember their inputs, so reopening one shows what the person
// left there; and the preset sessions of still pictures. Nothing is ever removed. Main thread
// only; one per application, owned by the composition root.
class ToolSessions {
public:
    explicit ToolSessions(ToolSession::Services services) : m_services(std::move(services)) {}

    // The kept session when its tool's declaration is unchanged, else a new one carrying over
    // the old values that still fit; kept when the tool remembers; then the input applied.
    std::shared_ptr<ToolSession> session(std::shared_ptr<NotchTool> tool, const ToolInput& input);
    // A new session with these values over the starting ones and these blocks, kept whether or
    // not the tool remembers. Nothing runs.
    std::shared_ptr<ToolSession> preset(std::shared_ptr<NotchTool> tool, const std::map<std::string, ToolValue>& values,
                                        std::vector<ToolBlock> blocks);
    // The session kept for a tool id; null when none is.
    std::shared_ptr<ToolSession> find(const std::string& toolID) const;

private:
    ToolSession::Services m_services;
    std::map<std::string, std::shared_ptr<ToolSession>> m_sessions;
};

}  // namespace nimbril
