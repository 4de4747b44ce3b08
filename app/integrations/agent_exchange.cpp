#include "app/integrations/agent_exchange.h"

#include "app/platform/process/child_process.h"
#include "app/platform/process/process_environment.h"
#include "app/platform/scheduler.h"

#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

namespace nimbril::AgentCLI {
namespace {

std::filesystem::path temporaryFolder() {
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ignored);
    return folder.empty() ? std::filesystem::path("/tmp") : folder;
}

// One running exchange, on the launching thread. It owns its child and is owned by the child's
// handlers until the exit arrives.
class Run final : public std::enable_shared_from_this<Run> {
public:
    Run(Scheduler& scheduler, Exchange request, ExchangeDone done)
        : m_scheduler(scheduler), m_request(std::move(request)), m_done(std::move(done)) {}

    ~Run() { cancelTimers(); }

    void start(ChildProcessLauncher& launcher) {
        ChildProcessRequest child;
        child.program = m_request.executable;
        child.arguments = m_request.arguments;
        child.workingFolder = m_request.workingFolder.empty() ? temporaryFolder() : m_request.workingFolder;
        child.environment =
            environment(m_request.executable, child.workingFolder,
                        m_request.baseEnvironment ? *m_request.baseEnvironment : currentProcessEnvironment());
        child.input = ChildProcessRequest::Input::pipe;
        child.errorOutput = ChildProcessRequest::ErrorOutput::discarded;

        std::weak_ptr<Run> weak = weak_from_this();
        auto self = shared_from_this();
        ChildProcessHandlers handlers;
        handlers.standardOutput = [self](std::string_view piece) { self->take(piece); };
        handlers.exited = [self](int status) { self->ended(status); };
        ChildLaunch launched = launcher.launch(child, std::move(handlers));
        if (!launched.child) {
            finish(ExchangeError{false, launched.failure});
            return;
        }
        m_child = std::move(launched.child);
        m_deadline = m_scheduler.schedule(m_request.timeoutSeconds, [weak] {
            if (auto run = weak.lock()) run->stopChild();
        });
        std::string requests;
        for (const std::string& line : m_request.requests) requests.append(line).push_back('\n');
        if (!requests.empty()) m_child->write(std::move(requests));
    }

private:
    void take(std::string_view piece) {
        if (m_reading == false) return;
        m_partial.append(piece);
        if (m_partial.empty() || m_partial.back() != '\n') {
            if (m_partial.size() > kMaxPartialLineBytes) stopReading();
            return;
        }
        m_partial.pop_back();
        if (!m_partial.empty()) m_lines.push_back(std::move(m_partial));
        m_partial.clear();
        if (complete()) stopReading();
    }

    bool complete() const { return m_request.isComplete && m_request.isComplete(m_lines); }

    // The answer is in, or no more is read: the child sees the end of its input and gets its
    // time to end before it is asked to.
    void stopReading() {
        m_reading = false;
        m_partial.clear();
        if (!m_child) return;
        m_child->closeInput();
        std::weak_ptr<Run> weak = weak_from_this();
        m_linger = m_scheduler.schedule(kLingerSeconds, [weak] {
            if (auto run = weak.lock()) run->stopChild();
        });
    }

    void stopChild() {
        if (m_child && m_child->isRunning()) m_child->requestTermination();
    }

    void ended(int status) {
        // A last piece without a line feed is never a line.
        m_reading = false;
        if (complete()) {
            finish(std::move(m_lines));
            return;
        }
        finish(ExchangeError{true, "exited with status " + std::to_string(status)});
    }

    void cancelTimers() {
        m_scheduler.cancel(m_deadline);
        m_scheduler.cancel(m_linger);
        m_deadline = m_linger = Scheduler::kNoTask;
    }

    void finish(Result<Lines, ExchangeError> result) {
        cancelTimers();
        auto done = std::move(m_done);
        m_done = nullptr;
        // The child has ended; its handle goes with the reports it no longer sends.
        auto keep = shared_from_this();
        m_child.reset();
        if (done) done(std::move(result));
    }

    Scheduler& m_scheduler;
    Exchange m_request;
    ExchangeDone m_done;
    std::unique_ptr<ChildProcess> m_child;
    Scheduler::TaskId m_deadline = Scheduler::kNoTask;
    Scheduler::TaskId m_linger = Scheduler::kNoTask;
    std::string m_partial;
    Lines m_lines;
    bool m_reading = true;
};

}  // namespace

void exchange(ChildProcessLauncher& launcher, Scheduler& scheduler, Exchange request, ExchangeDone done) {
    std::make_shared<Run>(scheduler, std::move(request), std::move(done))->start(launcher);
}

}  // namespace nimbril::AgentCLI
