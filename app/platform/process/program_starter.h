#pragma once

#include <functional>
#include <string>
#include <vector>

namespace nimbril {

// Starts programs that go on by themselves, such as a settings window the person closes: each
// from its argument vector, never a shell line, with no pipe to it, outliving the application.
// The start itself happens away from the caller's thread.
class ProgramStarter {
public:
    struct Program {
        std::string path;  // the executable's full path
        std::vector<std::string> arguments;
        friend bool operator==(const Program&, const Program&) = default;
    };
    using Started = std::function<void(bool started)>;

    virtual ~ProgramStarter() = default;
    // Starts the first of `programs` that can be started; `started`, when set, hears on the
    // caller's thread whether one was.
    virtual void startFirst(std::vector<Program> programs, Started started) = 0;
};

// Records what would be started, for tests; each start is answered at once with `starts`.
class RecordingProgramStarter final : public ProgramStarter {
public:
    void startFirst(std::vector<Program> programs, Started started) override {
        starts.push_back(std::move(programs));
        if (started) started(succeeds);
    }
    std::vector<std::vector<Program>> starts;
    bool succeeds = true;
};

}  // namespace nimbril
