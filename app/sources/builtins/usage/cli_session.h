#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/base/result.h"
#include "app/integrations/agent_cli.h"

namespace nimbril {

class ChildProcessLauncher;
class Scheduler;

// One long-lived command-line program (an agent's sign-in, or a shell running an installer) that
// its owner steers by writing lines while it runs. Everything the child prints, standard error
// included, comes back line by line on the launching thread, then its exit status. Releasing the
// session ends a child that still runs.
class CLISession {
public:
    using OnLine = std::function<void(const std::string&)>;
    using OnExit = std::function<void(int)>;

    // Prepares the child without starting it; without an environment, the agent environment of
    // the application's own. It runs in the system's temporary folder.
    CLISession(ChildProcessLauncher& launcher, Scheduler& scheduler, std::filesystem::path executable,
               std::vector<std::string> arguments, std::optional<Environment> environment = std::nullopt);
    ~CLISession();
    CLISession(const CLISession&) = delete;
    CLISession& operator=(const CLISession&) = delete;

    // Launches the child; the launcher's sentence when it cannot, and then nothing is ever called.
    // Lines are delivered as read, invalid UTF-8 replaced, empty ones kept, a carriage return left
    // in place; the bytes after the last line feed come as a last line. After `timeoutSeconds`
    // the session is cancelled. Called at most once.
    Result<void, std::string> start(double timeoutSeconds, OnLine onLine, OnExit onExit);
    // Sends the line and a line feed; dropped once the input was closed.
    void write(const std::string& line);
    // Ends the child's input, once.
    void closeInput();
    // Closes the input and asks a running child to end: SIGTERM, then SIGKILL 2 s later, both
    // through its pidfd, so a process that later got its id is never hit.
    void cancel();

    // An unfinished line longer than this is delivered as the last line, and nothing more is read.
    static constexpr std::size_t kMaxPartialLineBytes = std::size_t{8} << 20;

private:
    struct State;
    ChildProcessLauncher& m_launcher;
    Scheduler& m_scheduler;
    std::shared_ptr<State> m_state;
};

}  // namespace nimbril
