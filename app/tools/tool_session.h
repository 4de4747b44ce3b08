#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/platform/change_notifier.h"
#include "app/platform/scheduler.h"
#include "app/tools/notch_tool.h"
#include "app/tools/tool_input.h"

namespace nimbril {

class BackgroundWork;
class DefaultsStore;

// The live runner of one open tool: the form's values, the blocks of the last run, whether a run
// is in flight, its latest progress and a one-line preview. It fills the form when the tool
// opens, reacts to every edit (the tool's revision, remembering, a preview after 0.25 s, a live
// run after 0.22 s) and runs actions, so that a superseded run never overwrites a newer one: each
// run takes a generation number and only the newest one's answer and progress count. A live run
// that an edit or a press cancelled ends silently. A run the tool lets go to a worker is made on
// background work with its cancel token, so no input can hold the main thread. Observers hear of
// every change. Main thread only; made shared (scheduled work holds it weakly, a pressed action
// strongly until it ends).
class ToolSession : public ChangeNotifier, public std::enable_shared_from_this<ToolSession> {
public:
    struct Services {
        Scheduler& scheduler;
        // Where remembered inputs live; none remembers nothing.
        DefaultsStore* defaults = nullptr;
        // Brings progress reports, and the answers of runs on a worker, to the main thread.
        MainThreadPost toMainThread;
        // Where the runs a tool lets go to a worker are made; none makes them on the main thread.
        BackgroundWork* background = nullptr;
    };

    static constexpr double kLiveRunDelay = 0.22;
    static constexpr double kPreviewDelay = 0.25;
    static constexpr std::string_view kLiveAction = "live";
    static constexpr std::string_view kPickedAction = "picked";

    static std::shared_ptr<ToolSession> make(std::shared_ptr<NotchTool> tool, Services services);
    ToolSession(std::shared_ptr<NotchTool> tool, Services services);
    ~ToolSession();
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;

    // Defaults, then (for a tool that remembers) the remembered values over them.
    static ToolValues startingValues(const ToolDescriptor& descriptor, const DefaultsStore* defaults);

    NotchTool& tool() const { return *m_tool; }
    const std::shared_ptr<NotchTool>& toolHandle() const { return m_tool; }
    const ToolValues& values() const { return m_values; }
    const std::vector<ToolBlock>& blocks() const { return m_blocks; }
    // Moves on whenever the blocks are replaced, so a view remakes them only then.
    std::uint64_t blocksRevision() const { return m_blocksRevision; }
    bool isRunning() const { return m_isRunning; }
    const std::optional<ToolProgress>& progress() const { return m_progress; }
    const std::optional<std::string>& preview() const { return m_preview; }
    std::int64_t generation() const { return m_generation; }

    // An edit of one field: set, revise, remember, preview later, live run later.
    void setValue(const ToolValue& value, const std::string& fieldID);
    // What the opener handed over: none keeps everything; text or files reset the form and go to
    // the first field that takes them, revealing it first when a condition hides it.
    void apply(const ToolInput& input);
    // A pressed action: the earlier pressed one is cancelled, the tool revises, the pending live
    // run is cancelled, and the action runs.
    void start(const std::string& action);
    // A colour picked from the screen: runs the action "picked" when the tool has one.
    void picked();
    // Runs a live tool's live action after `delay` seconds (at once for none), replacing a
    // pending one.
    void scheduleLiveRun(double delay);
    // Cancels the last pressed action (the form's Cancel).
    void cancelRun();
    // Stores the condition's satisfying value under the controlling field of a hidden field.
    void reveal(const std::string& fieldID);

    // Written directly by still pictures and by surface tools; nothing else follows.
    void setValues(ToolValues values);
    void setBlocks(std::vector<ToolBlock> blocks);
    void setRunning(bool running);
    void setProgress(std::optional<ToolProgress> progress);
    void setPreview(std::optional<std::string> preview);

private:
    // A pending or running piece of work: its scheduled wait and its cancel flag.
    struct Slot {
        Scheduler::TaskId wait = Scheduler::kNoTask;
        ToolCancelToken token;
        bool active = false;
    };
    void cancel(Slot& slot);
    void refreshPreview();
    void run(const std::string& action, const ToolCancelToken& token);
    // A live run holds no session (`keepAlive` none); a pressed one holds it until it answers.
    void perform(const std::string& action, const ToolCancelToken& token, std::shared_ptr<ToolSession> keepAlive);
    // The tool's run, on a worker when it allows one and there is background work, else here;
    // `done` is called once, on the main thread.
    void call(const std::string& action, const RunContext& context, NotchTool::RunDone done);
    void answered(std::int64_t generation, bool live, Result<std::vector<ToolBlock>, ToolError> answer);
    void finish(std::int64_t generation, std::vector<ToolBlock> blocks);
    std::string liveAction() const;
    const ToolDescriptor& descriptor() const { return m_tool->descriptor(); }

    std::shared_ptr<NotchTool> m_tool;
    Services m_services;
    ToolValues m_values;
    std::vector<ToolBlock> m_blocks;
    std::uint64_t m_blocksRevision = 0;
    bool m_isRunning = false;
    std::optional<ToolProgress> m_progress;
    std::optional<std::string> m_preview;
    Slot m_liveTask;
    Slot m_runTask;
    Slot m_previewTask;
    std::int64_t m_generation = 0;
    std::thread::id m_mainThread = std::this_thread::get_id();
};

}  // namespace nimbril
