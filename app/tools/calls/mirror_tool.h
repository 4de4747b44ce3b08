#pragma once

#include "app/tools/notch_tool.h"

namespace nimbril {

// "Mirror": the camera live in the open notch before a call. A surface tool whose surface always
// shows (the picture, or why there is none); a run answers nothing.
class MirrorTool final : public SurfaceTool {
public:
    MirrorTool() : m_descriptor(declaration()) {}

    static ToolDescriptor declaration();

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    std::optional<ToolSurface> surface(ToolSession& session) override;

private:
    ToolDescriptor m_descriptor;
};

}  // namespace nimbril
