#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// What to start: a program, its argument vector (never a shell line), its complete environment
// and where its standard streams go.
struct ChildProcessRequest {
    // Where the child's standard input comes from: a pipe the owner writes to, or nothing at all.
    enum class Input { pipe, nullDevice };
    // Where the child's standard error goes: reported apart, mixed into its output, or nowhere.
    enum class ErrorOutput { separate, mergedWithOutput, discarded };

    std::filesystem::path program;  // the executable's path; not looked up on PATH
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    std::filesystem::path workingFolder;  // empty: the application's own
    Input input = Input::pipe;
    ErrorOutput errorOutput = ErrorOutput::separate;
};

// What a running child reports, on the thread that launched it, never from inside a call into
// the child. Output comes line by line in the order it was read: each call carries one line with
// its line feed. A line longer than kMaxLineBytes comes in pieces of that size, and bytes after
// the output's last line feed come when the output ends; neither kind ends in a line feed.
// `exited` comes last, once, after all output.
struct ChildProcessHandlers {
    std::function<void(std::string_view)> standardOutput;
    std::function<void(std::string_view)> standardError;
    // A write was lost: the child had closed its standard input, or its input was closed.
    std::function<void(const std::string&)> writeFailed;
    // The exit code, or the number of the signal that ended the child.
    std::function<void(int)> exited;
};

// One running child. The application's ends of its pipes are close-on-exec, so no other child
// inherits them, and the child dies with the application. A handle may be dropped from inside
// its own handlers.
class ChildProcess {
public:
    virtual ~ChildProcess() = default;
    // True until the exit was reported or the handle terminated the child.
    virtual bool isRunning() const = 0;
    // Queues the bytes on the child's standard input as one piece, after earlier writes; never
    // blocks. A write the child can no longer read is reported through `writeFailed`.
    virtual void write(std::string bytes) = 0;
    // Ends the child's standard input once the writes queued before have gone out.
    virtual void closeInput() = 0;
    // Asks the child to end (SIGTERM) and kills it (SIGKILL) if it still runs after the grace
    // period. Reports go on: the last output and the exit still arrive.
    virtual void requestTermination() = 0;
    // Stops reporting, closes the child's standard input and asks it to end as above. Dropping the
    // handle does the same.
    virtual void terminate() = 0;

    static constexpr double kKillGraceSeconds = 2;
    static constexpr std::size_t kMaxLineBytes = 1 << 20;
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
    // False for a run that cannot start children at all.
    virtual bool isAvailable() const { return true; }
    virtual ChildLaunch launch(const ChildProcessRequest& request, ChildProcessHandlers handlers) = 0;
};

}  // namespace nimbril
