#pragma once

#include "app/platform/process/child_process.h"
#include "app/platform/process/output_lines.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// A launcher for tests: each child is a record that the test drives by hand, feeding output
// and an exit, and reading back what was written to it and what it was asked to do.
class FakeChildProcessLauncher final : public ChildProcessLauncher {
public:
    // One launched child as the test sees it. Output is cut into lines as a real child's is, and
    // reports go to the handlers at once, unless the handle terminated the child.
    class Child {
    public:
        const ChildProcessRequest& request() const { return m_request; }
        // Everything written to its standard input, and the same split at line ends.
        const std::string& written() const { return m_written; }
        std::vector<std::string> writtenLines() const;
        // Writes that came after its input was closed; a real child reports them as lost.
        int lostWrites() const { return m_lostWrites; }
        bool isRunning() const { return m_running; }
        bool isInputClosed() const { return m_inputClosed; }
        bool wasAskedToTerminate() const { return m_terminationRequested; }
        bool wasTerminated() const { return m_terminated; }

        void output(std::string_view chunk);
        void errorOutput(std::string_view chunk);
        void reportWriteFailure(const std::string& reason);
        // Hands on what is left of unfinished lines, then the exit.
        void exit(int status);

    private:
        friend class FakeChildProcessLauncher;
        friend class FakeChildHandle;
        ChildProcessRequest m_request;
        ChildProcessHandlers m_handlers;
        OutputLines m_outputLines{ChildProcess::kMaxLineBytes};
        OutputLines m_errorLines{ChildProcess::kMaxLineBytes};
        std::string m_written;
        int m_lostWrites = 0;
        bool m_running = true;
        bool m_inputClosed = false;
        bool m_terminationRequested = false;
        bool m_terminated = false;
    };

    ChildLaunch launch(const ChildProcessRequest& request, ChildProcessHandlers handlers) override;

    // Launches fail with this sentence while it is set.
    void setLaunchFailure(std::optional<std::string> failure) { m_launchFailure = std::move(failure); }
    int launchAttempts() const { return m_attempts; }

    std::size_t childCount() const { return m_children.size(); }
    Child& child(std::size_t index) { return *m_children.at(index); }
    Child& last() { return *m_children.back(); }

private:
    std::optional<std::string> m_launchFailure;
    int m_attempts = 0;
    std::vector<std::shared_ptr<Child>> m_children;
};

}  // namespace nimbril
