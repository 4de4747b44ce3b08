#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// One program to run: an argument vector, never a shell line, with a time limit.
struct ProcessRequest {
    std::string program;  // absolute path
    std::vector<std::string> arguments;
    std::filesystem::path workingFolder;                            // empty: the app's own
    std::optional<std::map<std::string, std::string>> environment;  // none: the app's own
    double timeLimitSeconds = 60;
    bool mergeOutput = false;  // standard error into standard output
};

struct ProcessOutcome {
    enum class Kind { exited, failedToStart, timedOut, cancelled, crashed };
    Kind kind = Kind::exited;
    int exitCode = 0;
    std::string output;  // standard output (with standard error when merged)
    std::string errorOutput;
    std::string startError;  // why it could not be started
};

// Starts programs away from the caller and reports each one's end exactly once, on the
// caller's thread. Standard input reads from the null device; every output is read to its
// end before the end is reported.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // False for a run that cannot start programs at all.
    virtual bool isAvailable() const { return true; }
    virtual void start(ProcessRequest request, std::function<void(ProcessOutcome)> done) = 0;
    // Stops everything still running (at quit); each is reported as cancelled.
    virtual void cancelAll() = 0;
};

// Text trimmed of white space and line breaks at both ends, with invalid UTF-8 replaced.
std::string trimmedOutput(const std::string& output);

}  // namespace nimbril
