#include "app/notch/drop/drop_session.h"

#include <utility>

#include "app/tools/files/file_tool_error.h"
#include "app/tools/tool_registry.h"

namespace nimbril {

namespace {

template <typename T>
bool assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

DropSession::DropSession(MainThreadPost toMainThread)
    : m_toMainThread(std::move(toMainThread)), m_self(std::make_shared<DropSession*>(this)) {}

DropSession::~DropSession() {
    if (m_cancel) m_cancel->cancel();
}

void DropSession::notify(bool changed) {
    if (changed) this->changed();
}

void DropSession::setPhase(std::optional<Phase> phase) {
    // A finished phase carries its result; only setFinished makes one.
    if (phase == Phase::finished && !m_result) return;
    bool changed = assign(m_phase, phase);
    if (phase != Phase::finished) changed = assign(m_result, std::optional<ToolResult>{}) || changed;
    notify(changed);
}

void DropSession::setFinished(ToolResult result) {
    bool changed = assign(m_phase, std::optional<Phase>(Phase::finished));
    changed = assign(m_result, std::optional<ToolResult>(std::move(result))) || changed;
    notify(changed);
}

void DropSession::setFiles(std::vector<std::string> files) { notify(assign(m_files, std::move(files))); }
void DropSession::setRun(std::optional<Run> run) { notify(assign(m_run, std::move(run))); }
void DropSession::setProgress(std::optional<ToolProgress> progress) { notify(assign(m_progress, std::move(progress))); }
void DropSession::setTargetedID(std::optional<std::string> id) { notify(assign(m_targetedID, std::move(id))); }

void DropSession::leaveTarget(const std::string& id) {
    if (m_targetedID == id) setTargetedID(std::nullopt);
}

void DropSession::offer(std::vector<std::string> files) {
    bool changed = assign(m_files, std::move(files));
    changed = assign(m_targetedID, std::optional<std::string>{}) || changed;
    changed = assign(m_phase, std::optional<Phase>(Phase::offering)) || changed;
    changed = assign(m_result, std::optional<ToolResult>{}) || changed;
    notify(changed);
}

void DropSession::start(std::shared_ptr<NotchTool> tool, const ToolDropAction& action, std::vector<std::string> files) {
    if (!tool) return;
    if (m_cancel) m_cancel->cancel();
    const std::uint64_t token = ++m_runToken;

    bool changed = assign(m_run, std::optional<Run>(Run{tool->descriptor(), action, files}));
    changed = assign(m_files, files) || changed;
    changed = assign(m_targetedID, std::optional<std::string>{}) || changed;
    changed = assign(m_progress, std::optional<ToolProgress>{}) || changed;
    m_resultSeen = false;
    changed = assign(m_phase, std::optional<Phase>(Phase::running)) || changed;
    changed = assign(m_result, std::optional<ToolResult>{}) || changed;

    std::weak_ptr<DropSession*> self = m_self;
    RunContext context;
    context.progress = mainThreadProgressSink(m_toMainThread, [self, token](const ToolProgress& progress) {
        if (auto session = self.lock()) (*session)->deliver(token, progress);
    });
    m_cancel = context.cancel;
    m_tool = tool;
    notify(changed);

    tool->performDrop(action.id, files, context, [self, token, files](Result<ToolResult, ToolError> answer) {
        auto session = self.lock();
        if (!session) return;
        (*session)->finish(token, answer.ok() ? std::move(answer).value() : resultFor(answer.error(), files));
    });
}

void DropSession::deliver(std::uint64_t token, const ToolProgress& progress) {
    if (token != m_runToken || m_phase != Phase::running) return;
    setProgress(progress);
}

void DropSession::finish(std::uint64_t token, ToolResult result) {
    if (token != m_runToken) return;
    bool changed = assign(m_progress, std::optional<ToolProgress>{});
    m_resultSeen = m_isNotchOpen;
    changed = assign(m_phase, std::optional<Phase>(Phase::finished)) || changed;
    changed = assign(m_result, std::optional<ToolResult>(std::move(result))) || changed;
    notify(changed);
}

void DropSession::retry(const ToolRegistry& registry) {
    if (!m_run) return;
    auto tool = registry.tool(m_run->tool.id);
    if (!tool) return;
    const Run run = *m_run;
    start(std::move(tool), run.action, run.files);
}

void DropSession::cancel() {
    if (m_cancel) m_cancel->cancel();
}

void DropSession::dismiss() {
    cancel();
    reset();
}

void DropSession::endOffer() {
    if (isOffering()) reset();
}

void DropSession::notchDidChange(bool open) {
    m_isNotchOpen = open;
    if (open) {
        if (m_phase == Phase::finished) m_resultSeen = true;
        return;
    }
    if (m_phase == Phase::offering || (m_phase == Phase::finished && m_resultSeen)) reset();
}

void DropSession::reset() {
    ++m_runToken;
    // The run is not cancelled here: a cancelling caller does that first, and whatever the run
    // still answers carries the old token.
    m_cancel.reset();
    m_tool.reset();
    bool changed = assign(m_phase, std::optional<Phase>{});
    changed = assign(m_result, std::optional<ToolResult>{}) || changed;
    changed = assign(m_files, std::vector<std::string>{}) || changed;
    changed = assign(m_run, std::optional<Run>{}) || changed;
    changed = assign(m_progress, std::optional<ToolProgress>{}) || changed;
    changed = assign(m_targetedID, std::optional<std::string>{}) || changed;
    m_resultSeen = false;
    notify(changed);
}

ToolResult DropSession::resultFor(const ToolError& error, const std::vector<std::string>& files) {
    if (error.kind == ToolError::Kind::cancelled)
        return ToolResult{"Cancelled", {}, std::nullopt, Tone::Neutral, std::nullopt};
    std::optional<std::filesystem::path> first;
    if (!files.empty()) first = files.front();
    return ToolResult{
        fileErrorMessage(FileWorkError(error), first, std::nullopt), {}, std::nullopt, Tone::Critical, std::nullopt};
}

}  // namespace nimbril
