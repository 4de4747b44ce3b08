#include "app/tools/tool_session.h"

#include <mutex>

#include "app/platform/background_work.h"
#include "app/tools/tool_form_layout.h"
#include "app/tools/tool_options.h"

namespace nimbril {
namespace {

// The field an opener's input goes to: the first that edits text, or the first file field.
const ToolField* targetField(const ToolDescriptor& descriptor, const ToolInput& input) {
    const bool text = std::holds_alternative<ToolInput::Text>(input.value);
    for (const ToolField& field : descriptor.fields) {
        const ToolFieldKind& kind = field.kind;
        if (text &&
            (kind.is<ToolFieldKind::Code>() || kind.is<ToolFieldKind::Text>() || kind.is<ToolFieldKind::Color>()))
            return &field;
        if (!text && kind.is<ToolFieldKind::File>()) return &field;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<ToolSession> ToolSession::make(std::shared_ptr<NotchTool> tool, Services services) {
    return std::make_shared<ToolSession>(std::move(tool), std::move(services));
}

ToolSession::ToolSession(std::shared_ptr<NotchTool> tool, Services services)
    : m_tool(std::move(tool)), m_services(std::move(services)) {
    m_values = startingValues(descriptor(), m_services.defaults);
}

ToolSession::~ToolSession() {
    // Scheduled waits find the session gone; cancelling them keeps the scheduler's table short.
    m_services.scheduler.cancel(m_liveTask.wait);
    m_services.scheduler.cancel(m_previewTask.wait);
}

ToolValues ToolSession::startingValues(const ToolDescriptor& descriptor, const DefaultsStore* defaults) {
    ToolValues values;
    for (const ToolField& field : descriptor.fields)
        if (field.defaultValue) values.values.insert_or_assign(field.id, *field.defaultValue);
    if (descriptor.remembersInputs && defaults)
        for (auto& [id, value] : ToolOptions::load(*defaults, descriptor)) values.values.insert_or_assign(id, value);
    return values;
}

void ToolSession::setValue(const ToolValue& value, const std::string& fieldID) {
    ToolValues edited = m_values;
    edited.values.insert_or_assign(fieldID, value);
    if (std::optional<ToolValues> revised = m_tool->revise(edited, ToolTrigger::field(fieldID)))
        edited = std::move(*revised);
    setValues(std::move(edited));
    if (descriptor().remembersInputs && m_services.defaults)
        ToolOptions::save(*m_services.defaults, m_values, descriptor());
    refreshPreview();
    scheduleLiveRun(kLiveRunDelay);
}

void ToolSession::apply(const ToolInput& input) {
    if (std::holds_alternative<std::monostate>(input.value)) return;
    setBlocks({});
    setValues(startingValues(descriptor(), m_services.defaults));
    const ToolField* field = targetField(descriptor(), input);
    if (!field) return;
    const std::string id = field->id;
    reveal(id);
    if (const auto* text = std::get_if<ToolInput::Text>(&input.value))
        setValue(ToolValue::text(text->text), id);
    else
        setValue(ToolValue::files(std::get<ToolInput::Files>(input.value).urls), id);
}

void ToolSession::reveal(const std::string& fieldID) {
    const ToolField* field = descriptor().field(fieldID);
    if (!field || !field->showWhen) return;
    if (ToolFormLayout::isMet(*field->showWhen, m_values, descriptor().fields)) return;
    std::optional<ToolValue> satisfying = field->showWhen->satisfyingValue();
    if (!satisfying) return;
    ToolValues revealed = m_values;
    revealed.values.insert_or_assign(field->showWhen->field, std::move(*satisfying));
    setValues(std::move(revealed));
}

void ToolSession::cancel(Slot& slot) {
    if (!slot.active) return;
    m_services.scheduler.cancel(slot.wait);
    slot.token.cancel();
    slot = Slot{};
}

void ToolSession::refreshPreview() {
    cancel(m_previewTask);
    m_previewTask.active = true;
    const ToolCancelToken token = m_previewTask.token;
    std::weak_ptr<ToolSession> weak = weak_from_this();
    m_previewTask.wait = m_services.scheduler.schedule(kPreviewDelay, [weak, token] {
        auto self = weak.lock();
        if (!self || token.isCancelled()) return;
        self->m_previewTask.wait = Scheduler::kNoTask;
        self->m_tool->preview(self->m_values, RunContext{{}, token}, [weak, token](std::optional<std::string> line) {
            auto again = weak.lock();
            if (!again || token.isCancelled()) return;
            if (again->m_preview == line) return;
            again->m_preview = std::move(line);
            again->changed();
        });
    });
}

std::string ToolSession::liveAction() const {
    const auto& actions = descriptor().actions;
    return actions.empty() ? std::string(kLiveAction) : actions.front().id;
}

void ToolSession::scheduleLiveRun(double delay) {
    if (!descriptor().live) return;
    cancel(m_liveTask);
    m_liveTask.active = true;
    const ToolCancelToken token = m_liveTask.token;
    std::weak_ptr<ToolSession> weak = weak_from_this();
    m_liveTask.wait = m_services.scheduler.schedule(delay > 0 ? delay : 0, [weak, token] {
        auto self = weak.lock();
        if (!self || token.isCancelled()) return;
        self->m_liveTask.wait = Scheduler::kNoTask;
        self->perform(self->liveAction(), token, nullptr);
    });
}

void ToolSession::start(const std::string& action) {
    cancel(m_runTask);
    m_runTask.active = true;
    run(action, m_runTask.token);
}

void ToolSession::picked() {
    for (const ToolActionSpec& action : descriptor().actions) {
        if (action.id != kPickedAction) continue;
        cancel(m_liveTask);
        start(action.id);
        return;
    }
}

void ToolSession::cancelRun() { cancel(m_runTask); }

void ToolSession::run(const std::string& action, const ToolCancelToken& token) {
    if (std::optional<ToolValues> revised = m_tool->revise(m_values, ToolTrigger::action(action)))
        setValues(std::move(*revised));
    cancel(m_liveTask);
    perform(action, token, shared_from_this());
}

void ToolSession::perform(const std::string& action, const ToolCancelToken& token,
                          std::shared_ptr<ToolSession> keepAlive) {
    const std::int64_t generation = ++m_generation;
    const bool live = !keepAlive;
    m_isRunning = true;
    m_progress.reset();
    changed();
    std::weak_ptr<ToolSession> weak = weak_from_this();
    RunContext context;
    context.cancel = token;
    if (m_services.toMainThread) {
        context.progress = mainThreadProgressSink(m_services.toMainThread, [weak, generation](const ToolProgress& p) {
            auto self = weak.lock();
            if (!self || !self->m_isRunning || self->m_generation != generation) return;
            self->setProgress(p);
        });
    }
    call(action, context,
         [weak, keepAlive = std::move(keepAlive), generation, live](Result<std::vector<ToolBlock>, ToolError> answer) {
             auto self = keepAlive ? keepAlive : weak.lock();
             if (self) self->answered(generation, live, std::move(answer));
         });
}

namespace {

// The answer of a run made on a worker. The tool may answer inside its run, on the worker, or
// later from anywhere (after a hop of its own to the main thread); whichever comes first of the
// run's end and the answer decides who brings it to the main thread.
struct WorkerAnswer {
    std::mutex lock;
    bool runEnded = false;
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
};

}  // namespace

void ToolSession::call(const std::string& action, const RunContext& context, NotchTool::RunDone done) {
    if (!m_services.background || !m_tool->runsOnWorker(action)) {
        m_tool->run(action, m_values, context, std::move(done));
        return;
    }
    // Done is kept on the main thread only: the worker's copies call it through `deliver`.
    auto shared = std::make_shared<NotchTool::RunDone>(std::move(done));
    const MainThreadPost post = m_services.toMainThread;
    const std::thread::id mainThread = m_mainThread;
    auto deliver = [shared, post, mainThread](Result<std::vector<ToolBlock>, ToolError> answer) {
        if (!post || std::this_thread::get_id() == mainThread) return (*shared)(std::move(answer));
        auto carried = std::make_shared<Result<std::vector<ToolBlock>, ToolError>>(std::move(answer));
        post([shared, carried] { (*shared)(std::move(*carried)); });
    };
    m_services.background->run(
        [tool = m_tool, action, values = m_values, context, shared, deliver]() -> BackgroundWork::FollowUp {
            if (context.cancel.isCancelled()) return [shared] { (*shared)(ToolError::cancelled()); };
            auto slot = std::make_shared<WorkerAnswer>();
            tool->run(action, values, context, [slot, deliver](Result<std::vector<ToolBlock>, ToolError> answer) {
                std::unique_lock held(slot->lock);
                if (!slot->runEnded) {
                    slot->answer = std::move(answer);
                    return;
                }
                held.unlock();
                deliver(std::move(answer));
            });
            std::lock_guard held(slot->lock);
            slot->runEnded = true;
            if (!slot->answer) return nullptr;
            return [shared, answer = std::make_shared<Result<std::vector<ToolBlock>, ToolError>>(
                                std::move(*slot->answer))] { (*shared)(std::move(*answer)); };
        });
}

void ToolSession::answered(std::int64_t generation, bool live, Result<std::vector<ToolBlock>, ToolError> answer) {
    if (answer.ok()) return finish(generation, std::move(answer).value());
    const ToolError& error = answer.error();
    const bool cancelled = error.kind == ToolError::Kind::cancelled;
    if (cancelled && live) {
        // Only an edit or a press cancels a live run, and a newer run follows it: the output
        // stays as it was until that one answers.
        if (generation != m_generation) return;
        m_isRunning = false;
        m_progress.reset();
        changed();
        return;
    }
    finish(generation, {ToolBlock::status(cancelled ? "Cancelled" : error.description(),
                                          cancelled ? Tone::Neutral : Tone::Critical)});
}

void ToolSession::finish(std::int64_t generation, std::vector<ToolBlock> blocks) {
    if (generation != m_generation) return;
    m_isRunning = false;
    m_progress.reset();
    m_blocks = std::move(blocks);
    ++m_blocksRevision;
    changed();
}

void ToolSession::setValues(ToolValues values) {
    if (values == m_values) return;
    m_values = std::move(values);
    changed();
}

void ToolSession::setBlocks(std::vector<ToolBlock> blocks) {
    if (blocks == m_blocks) return;
    m_blocks = std::move(blocks);
    ++m_blocksRevision;
    changed();
}

void ToolSession::setRunning(bool running) {
    if (running == m_isRunning) return;
    m_isRunning = running;
    changed();
}

void ToolSession::setProgress(std::optional<ToolProgress> progress) {
    if (progress == m_progress) return;
    m_progress = std::move(progress);
    changed();
}

void ToolSession::setPreview(std::optional<std::string> preview) {
    if (preview == m_preview) return;
    m_preview = std::move(preview);
    changed();
}

}  // namespace nimbril
