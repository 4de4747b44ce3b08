#pragma once

#include <memory>

#include "app/tools/tool_sessions.h"

namespace nimbril {

// Where an opened tool's page finds its session.
class ToolPageSessions {
public:
    virtual ~ToolPageSessions() = default;
    // The session the page of `tool` opened with `input` shows; none opens the page without one.
    virtual std::shared_ptr<ToolSession> session(std::shared_ptr<NotchTool> tool, const ToolInput& input) = 0;
};

// The sessions the application keeps for its tools.
class KeptToolSessions final : public ToolPageSessions {
public:
    explicit KeptToolSessions(ToolSessions& sessions) : m_sessions(sessions) {}
    std::shared_ptr<ToolSession> session(std::shared_ptr<NotchTool> tool, const ToolInput& input) override {
        return m_sessions.session(std::move(tool), input);
    }

private:
    ToolSessions& m_sessions;
};

// A notch that keeps no sessions (a view without tools behind it): every page opens without one.
class NoToolSessions final : public ToolPageSessions {
public:
    std::shared_ptr<ToolSession> session(std::shared_ptr<NotchTool>, const ToolInput&) override { return nullptr; }
};

}  // namespace nimbril
