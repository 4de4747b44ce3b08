#pragma once

#include <memory>
#include <utility>

#include "app/tools/notch_tool.h"

namespace nimbril {

// A tool whose every run may go to a worker, for one that works only over its values and
// services safe on any thread but does not say so itself; everything else is the tool's own.
// `keep` holds what the tool reaches through while it lives (such as its rates adapter).
class WorkerTool final : public NotchTool {
public:
    WorkerTool(std::shared_ptr<NotchTool> tool, std::shared_ptr<const void> keep = nullptr)
        : m_tool(std::move(tool)), m_keep(std::move(keep)) {}

    const ToolDescriptor& descriptor() const override { return m_tool->descriptor(); }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override {
        m_tool->run(action, values, context, std::move(done));
    }
    void performDrop(const std::string& action, const std::vector<std::string>& files, const RunContext& context,
                     DropDone done) override {
        m_tool->performDrop(action, files, context, std::move(done));
    }
    std::optional<ToolValues> revise(const ToolValues& values, const ToolTrigger& trigger) override {
        return m_tool->revise(values, trigger);
    }
    void preview(const ToolValues& values, const RunContext& context, PreviewDone done) override {
        m_tool->preview(values, context, std::move(done));
    }
    bool runsOnWorker(const std::string& /*action*/) const override { return true; }

private:
    std::shared_ptr<NotchTool> m_tool;
    std::shared_ptr<const void> m_keep;
};

}  // namespace nimbril
