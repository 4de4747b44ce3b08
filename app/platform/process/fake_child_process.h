#pragma once

#include "app/platform/process/child_process.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// A launcher for tests: each child is a record that the test drives by hand, feeding output
// and an exit, and reading back what was written to it.
class FakeChildProcessLauncher final : public ChildProcessLauncher {
public:
    // One launched child as the test sees it. Reports go to the handlers at once, unless the
    // handle terminated the child.
    class Child {
    public:
        const ChildProcessSpec& spec() const { return m_spec; }
        // Everything written to its standard input, and the same split at line ends.
        const std::string& written() const { return m_written; }
        std::vector<std::string> writtenLines() const;
        bool isRunning() const { return m_running; }
        bool wasTerminated() const { return m_terminated; }

        void output(std::string_view chunk);
        void errorOutput(std::string_view chunk);
        void reportWriteFailure(const std::string& reason);
        void exit(int status);

    private:
        friend class FakeChildProcessLauncher;
        friend class FakeChildHandle;
        ChildProcessSpec m_spec;
        ChildProcessHandlers m_handlers;
        std::string m_written;
        bool m_running = true;
        bool m_terminated = false;
    };

    ChildLaunch launch(const ChildProcessSpec& spec, ChildProcessHandlers handlers) override;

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
