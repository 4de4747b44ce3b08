#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// What to start: a program, its argument vector (never a shell line) and its complete
// environment. The child inherits the application's working folder.
struct ChildProcessSpec {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
};

// What a running child reports, on the thread that launched it, never from inside a call into
// the child. Output arrives in the order it was read; `exited` comes last, after all output.
struct ChildProcessHandlers {
    std::function<void(std::string_view)> standardOutput;
    std::function<void(std::string_view)> standardError;
    // Writing to the child's standard input failed; the text says why.
    std::function<void(const std::string&)> writeFailed;
    // The exit code, or the number of the signal that ended the child.
    std::function<void(int)> exited;
};

// One running child with pipes on its standard input, output and error. The application's
// ends of those pipes are close-on-exec, so no other child inherits them, and the child dies
// with the application. A handle may be dropped from inside its own handlers.
class ChildProcess {
public:
    virtual ~ChildProcess() = default;
    virtual bool isRunning() const = 0;
    // Queues the bytes on the child's standard input as one piece, after earlier writes.
    virtual void write(std::string bytes) = 0;
    // Stops reporting, closes the child's standard input and asks it to end (SIGTERM); a child
    // still running after the grace period is killed. Dropping the handle does the same.
    virtual void terminate() = 0;

    static constexpr double kKillGraceSeconds = 2;
};

// Either a running child or the sentence that tells why it could not be started.
struct ChildLaunch {
    std::unique_ptr<ChildProcess> child;
    std::string failure;
};

// Starts children. It outlives every child it started.
class ChildProcessLauncher {
public:
    virtual ~ChildProcessLauncher() = default;
    virtual ChildLaunch launch(const ChildProcessSpec& spec, ChildProcessHandlers handlers) = 0;
};

}  // namespace nimbril
