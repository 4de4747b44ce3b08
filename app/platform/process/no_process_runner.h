#pragma once

#include "app/platform/process/child_process.h"
#include "app/platform/process/process_runner.h"

namespace nimbril {

// A run that starts no programs: not available, and every program fails to start at once.
class NoProcessRunner final : public ProcessRunner {
public:
    bool isAvailable() const override { return false; }
    void start(ProcessRequest, std::function<void(ProcessOutcome)> done) override {
        done(ProcessOutcome{.kind = ProcessOutcome::Kind::failedToStart, .startError = "no programs in this run"});
    }
    void cancelAll() override {}
};

// A run that starts no children: not available, and every launch fails.
class NoChildProcessLauncher final : public ChildProcessLauncher {
public:
    bool isAvailable() const override { return false; }
    ChildLaunch launch(const ChildProcessRequest&, ChildProcessHandlers) override {
        return {.child = nullptr, .failure = "no programs in this run"};
    }
};

}  // namespace nimbril
