#include "app/sources/builtins/usage/cli_session.h"

#include "app/base/utf8.h"
#include "app/platform/process/child_process.h"
#include "app/platform/process/process_environment.h"
#include "app/platform/scheduler.h"

#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>

namespace nimbril {

// What the child's handlers and the time-out share with the session; the time-out holds it weakly.
struct CLISession::State {
    ChildProcessRequest request;
    std::unique_ptr<ChildProcess> child;
    std::mutex lock;  // guards `finished` and every write
    bool finished = false;
    bool reading = true;
    std::string partial;
    Scheduler::TaskId timeout = Scheduler::kNoTask;
    OnLine onLine;
    OnExit onExit;

    void closeInput() {
        std::lock_guard<std::mutex> guard(lock);
        if (finished) return;
        finished = true;
        if (child) child->closeInput();
    }

    void cancel() {
        closeInput();
        if (child && child->isRunning()) child->requestTermination();
    }

    void deliver(std::string_view bytes) {
        // A copy: the owner may release the session from inside its handler.
        if (auto handler = onLine) handler(withInvalidUtf8Replaced(bytes));
    }

    void take(std::string_view piece) {
        if (!reading) return;
        partial.append(piece);
        if (!partial.empty() && partial.back() == '\n') {
            partial.pop_back();
            std::string line = std::move(partial);
            partial.clear();
            deliver(line);
        } else if (partial.size() > kMaxPartialLineBytes) {
            reading = false;
            deliver(partial);
            partial.clear();
        }
    }

    void ended(int status) {
        if (reading && !partial.empty()) deliver(partial);
        reading = false;
        partial.clear();
        auto exit = std::move(onExit);
        onLine = nullptr;
        onExit = nullptr;
        if (exit) exit(status);
    }
};

CLISession::CLISession(ChildProcessLauncher& launcher, Scheduler& scheduler, std::filesystem::path executable,
                       std::vector<std::string> arguments, std::optional<Environment> environment)
    : m_launcher(launcher), m_scheduler(scheduler), m_state(std::make_shared<State>()) {
    std::error_code ignored;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(ignored);
    if (temporary.empty()) temporary = "/tmp";
    ChildProcessRequest& request = m_state->request;
    request.environment = environment ? std::move(*environment)
                                      : AgentCLI::environment(executable, temporary, currentProcessEnvironment());
    request.program = std::move(executable);
    request.arguments = std::move(arguments);
    request.workingFolder = std::move(temporary);
    request.input = ChildProcessRequest::Input::pipe;
    request.errorOutput = ChildProcessRequest::ErrorOutput::mergedWithOutput;
}

CLISession::~CLISession() {
    m_scheduler.cancel(m_state->timeout);
    // The handlers may still hold the state; they must not call an owner that is gone.
    m_state->onLine = nullptr;
    m_state->onExit = nullptr;
    m_state->child.reset();
}

Result<void, std::string> CLISession::start(double timeoutSeconds, OnLine onLine, OnExit onExit) {
    if (m_state->child) return std::string("The session has already started.");
    std::weak_ptr<State> weak = m_state;
    ChildProcessHandlers handlers;
    handlers.standardOutput = [weak](std::string_view piece) {
        if (auto state = weak.lock()) state->take(piece);
    };
    handlers.exited = [weak](int status) {
        if (auto state = weak.lock()) state->ended(status);
    };
    ChildLaunch launched = m_launcher.launch(m_state->request, std::move(handlers));
    if (!launched.child) return launched.failure;
    m_state->child = std::move(launched.child);
    m_state->onLine = std::move(onLine);
    m_state->onExit = std::move(onExit);
    m_state->timeout = m_scheduler.schedule(timeoutSeconds, [weak] {
        if (auto state = weak.lock()) state->cancel();
    });
    return Result<void, std::string>::success();
}

void CLISession::write(const std::string& line) {
    std::lock_guard<std::mutex> guard(m_state->lock);
    if (m_state->finished || !m_state->child) return;
    m_state->child->write(line + "\n");
}

void CLISession::closeInput() { m_state->closeInput(); }

void CLISession::cancel() { m_state->cancel(); }

}  // namespace nimbril
