#pragma once

#include "app/platform/process/process_runner.h"

#include <vector>

namespace nimbril::testing {

// Records what would run; the test ends each run by hand.
class FakeProcessRunner final : public ProcessRunner {
public:
    struct Run {
        ProcessRequest request;
        std::function<void(ProcessOutcome)> done;
    };
    void start(ProcessRequest request, std::function<void(ProcessOutcome)> done) override {
        runs.push_back({std::move(request), std::move(done)});
    }
    void cancelAll() override {
        auto pending = std::move(runs);
        runs.clear();
        for (auto& run : pending) run.done({ProcessOutcome::Kind::cancelled, 0, {}, {}, {}});
    }
    // Ends the oldest run still waiting.
    void finish(ProcessOutcome outcome) {
        Run run = std::move(runs.front());
        runs.erase(runs.begin());
        run.done(std::move(outcome));
    }
    std::vector<Run> runs;
};

}  // namespace nimbril::testing
