#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/change_notifier.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

class ToolRegistry;

// The state of one notch's file drop: the offer while a drag with files hovers over the notch,
// the run of a tool's drop action after a drop, its progress and its result, and the rules that
// clear each of these as the notch opens and closes. Every start and reset draws a new run
// token; a report or result carrying an older one is dropped, so a superseded, dismissed or
// finished run can never overwrite what is shown. Observers hear only of real changes. Main
// thread only.
class DropSession : public ChangeNotifier {
public:
    enum class Phase { offering, running, finished };

    struct Run {
        ToolDescriptor tool;
        ToolDropAction action;
        std::vector<std::string> files;

        friend bool operator==(const Run&, const Run&) = default;
    };

    // `toMainThread` brings the run's throttled progress reports to the main thread.
    explicit DropSession(MainThreadPost toMainThread);
    ~DropSession();
    DropSession(const DropSession&) = delete;
    DropSession& operator=(const DropSession&) = delete;

    const std::optional<Phase>& phase() const { return m_phase; }
    // The result of a finished run; none in any other phase.
    const std::optional<ToolResult>& result() const { return m_result; }
    const std::vector<std::string>& files() const { return m_files; }
    const std::optional<Run>& run() const { return m_run; }
    const std::optional<ToolProgress>& progress() const { return m_progress; }
    const std::optional<std::string>& targetedID() const { return m_targetedID; }
    bool isOffering() const { return m_phase == Phase::offering; }
    bool isRunning() const { return m_phase == Phase::running; }

    // Written by the notch window to make an offer, by the drop targets, and by offline renders.
    void setPhase(std::optional<Phase> phase);
    void setFinished(ToolResult result);
    void setFiles(std::vector<std::string> files);
    void setRun(std::optional<Run> run);
    void setProgress(std::optional<ToolProgress> progress);
    void setTargetedID(std::optional<std::string> id);
    // A drag left the target `id`: clears the mark only if it is still this target's, so an
    // entry into the next target that came first stays.
    void leaveTarget(const std::string& id);
    // The notch window's offer: the files, no target, offering.
    void offer(std::vector<std::string> files);

    // Runs the tool's drop action on the files; an earlier run is cancelled and forgotten.
    void start(std::shared_ptr<NotchTool> tool, const ToolDropAction& action, std::vector<std::string> files);
    // The last run again, with a new token, while its tool is still registered; else nothing.
    void retry(const ToolRegistry& registry);
    // Asks the run to stop; it ends with "Cancelled" or with what the tool answers anyway.
    void cancel();
    // Cancels the run, then back to idle.
    void dismiss();
    // Back to idle, only while offering.
    void endOffer();
    // Closing clears an offer and a result that has been seen; a run goes on; opening marks a
    // result as seen.
    void notchDidChange(bool open);

    // What a failed run shows: "Cancelled" (neutral) for a cancellation, else the error's
    // sentence about the first file (critical).
    static ToolResult resultFor(const ToolError& error, const std::vector<std::string>& files);

private:
    void reset();
    void deliver(std::uint64_t token, const ToolProgress& progress);
    void finish(std::uint64_t token, ToolResult result);
    void notify(bool changed);

    MainThreadPost m_toMainThread;
    std::optional<Phase> m_phase;
    std::optional<ToolResult> m_result;
    std::vector<std::string> m_files;
    std::optional<Run> m_run;
    std::optional<ToolProgress> m_progress;
    std::optional<std::string> m_targetedID;
    // The tool of the run under way, kept alive until the next start or reset.
    std::shared_ptr<NotchTool> m_tool;
    std::optional<ToolCancelToken> m_cancel;
    std::uint64_t m_runToken = 0;
    bool m_isNotchOpen = false;
    bool m_resultSeen = false;
    // Held weakly by the run's callbacks, so that answers arriving after the session is gone
    // find nothing.
    std::shared_ptr<DropSession*> m_self;
};

}  // namespace nimbril
