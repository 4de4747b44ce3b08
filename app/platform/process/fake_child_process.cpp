#include "app/platform/process/fake_child_process.h"

namespace nimbril {

// The handle given to the code under test; the record stays with the launcher for the test.
class FakeChildHandle final : public ChildProcess {
public:
    explicit FakeChildHandle(std::shared_ptr<FakeChildProcessLauncher::Child> child) : m_child(std::move(child)) {}
    ~FakeChildHandle() override { terminate(); }

    bool isRunning() const override { return m_child->m_running; }
    void write(std::string bytes) override {
        if (m_child->m_terminated || !m_child->m_running) return;
        if (m_child->m_inputClosed)
            ++m_child->m_lostWrites;
        else
            m_child->m_written += bytes;
    }
    void closeInput() override { m_child->m_inputClosed = true; }
    void requestTermination() override {
        if (m_child->m_running) m_child->m_terminationRequested = true;
    }
    void terminate() override {
        if (m_child->m_terminated || !m_child->m_running) {
            m_child->m_handlers = {};
            return;
        }
        m_child->m_terminated = true;
        m_child->m_running = false;
        m_child->m_inputClosed = true;
        m_child->m_handlers = {};
    }

private:
    std::shared_ptr<FakeChildProcessLauncher::Child> m_child;
};

std::vector<std::string> FakeChildProcessLauncher::Child::writtenLines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = m_written.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(m_written.substr(start, end - start));
    return lines;
}

// Each report copies its handler first: the code under test may drop the handle from inside it.
void FakeChildProcessLauncher::Child::output(std::string_view chunk) {
    m_outputLines.append(chunk, [this](const std::string& line) {
        if (auto handler = m_handlers.standardOutput) handler(line);
    });
}

void FakeChildProcessLauncher::Child::errorOutput(std::string_view chunk) {
    m_errorLines.append(chunk, [this](const std::string& line) {
        if (auto handler = m_handlers.standardError) handler(line);
    });
}

void FakeChildProcessLauncher::Child::reportWriteFailure(const std::string& reason) {
    if (auto handler = m_handlers.writeFailed) handler(reason);
}

void FakeChildProcessLauncher::Child::exit(int status) {
    if (!m_running) return;
    m_outputLines.finish([this](const std::string& rest) {
        if (auto handler = m_handlers.standardOutput) handler(rest);
    });
    m_errorLines.finish([this](const std::string& rest) {
        if (auto handler = m_handlers.standardError) handler(rest);
    });
    m_running = false;
    auto handler = m_handlers.exited;
    m_handlers = {};
    if (handler) handler(status);
}

ChildLaunch FakeChildProcessLauncher::launch(const ChildProcessRequest& request, ChildProcessHandlers handlers) {
    ++m_attempts;
    if (m_launchFailure) return ChildLaunch{nullptr, *m_launchFailure};
    auto child = std::make_shared<Child>();
    child->m_request = request;
    child->m_handlers = std::move(handlers);
    m_children.push_back(child);
    return ChildLaunch{std::make_unique<FakeChildHandle>(child), {}};
}

}  // namespace nimbril
