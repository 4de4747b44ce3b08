#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/base/result.h"
#include "app/tools/tool_block.h"
#include "app/tools/tool_descriptor.h"
#include "app/tools/tool_error.h"
#include "app/tools/tool_progress.h"
#include "app/tools/tool_result.h"
#include "app/tools/tool_surface.h"
#include "app/tools/tool_values.h"

namespace nimbril {

class ToolSession;

// Asks running work to stop. Copies share one flag; readable from any thread.
class ToolCancelToken {
public:
    void cancel() const { m_flag->store(true); }
    bool isCancelled() const { return m_flag->load(); }

private:
    std::shared_ptr<std::atomic<bool>> m_flag = std::make_shared<std::atomic<bool>>(false);
};

// What a run is handed besides its inputs: where to report progress (may be empty) and whether
// it has been asked to stop. A stopped run answers ToolError::cancelled(), or its blocks when it
// finished anyway.
struct RunContext {
    ToolProgressSink progress;
    ToolCancelToken cancel;

    void report(const ToolProgress& update) const {
        if (progress) progress(update);
    }
};

// What every tool offers the notch: its declaration, a run of one of its actions over the form's
// values, a drop of files on one of its drop actions, a chance to rewrite the form after an edit
// or a press, and a one-line preview. Called on the main thread, except the runs a tool says may
// go to a worker; every answer arrives through its callback, once, on the main thread (a run on a
// worker may answer there, and the session brings it back). Slow work goes to BackgroundWork,
// waits to the Scheduler.
class NotchTool {
public:
    using RunDone = std::function<void(Result<std::vector<ToolBlock>, ToolError>)>;
    using DropDone = std::function<void(Result<ToolResult, ToolError>)>;
    using PreviewDone = std::function<void(std::optional<std::string>)>;

    virtual ~NotchTool() = default;

    virtual const ToolDescriptor& descriptor() const = 0;
    virtual void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) = 0;
    virtual void performDrop(const std::string& /*action*/, const std::vector<std::string>& /*files*/,
                             const RunContext& /*context*/, DropDone done) {
        done(ToolError::unsupported());
    }
    // New values for the form, or none to keep them.
    virtual std::optional<ToolValues> revise(const ToolValues& /*values*/, const ToolTrigger& /*trigger*/) {
        return std::nullopt;
    }
    virtual void preview(const ToolValues& /*values*/, const RunContext& /*context*/, PreviewDone done) {
        done(std::nullopt);
    }
    // Whether a run of this action only works over its values and services that any thread may
    // use (the clock, the secure random source), so the session may call it on a worker. Those
    // that reach main-thread objects (the pasteboard, the web, child processes, an extension)
    // stay on the main thread and send their slow work away themselves.
    virtual bool runsOnWorker(const std::string& /*action*/) const { return false; }
};

// A tool that may show a live view of its own in place of the form (a camera, a rolling script).
class SurfaceTool : public NotchTool {
public:
    // The view that stands in for the form; none shows the form.
    virtual std::optional<ToolSurface> surface(ToolSession& session) = 0;
};

// A tool whose work is not built yet: its declaration, and every run and drop answers
// `unsupported`.
class PlaceholderTool final : public NotchTool {
public:
    explicit PlaceholderTool(ToolDescriptor descriptor) : m_descriptor(std::move(descriptor)) {}
    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string&, const ToolValues&, const RunContext&, RunDone done) override {
        done(ToolError::unsupported());
    }

private:
    ToolDescriptor m_descriptor;
};

}  // namespace nimbril
