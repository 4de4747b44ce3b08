#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace nimbril {

// Runs slow work (file copies) away from the main thread and hands its follow-up back to it.
class BackgroundWork {
public:
    using FollowUp = std::function<void()>;
    using Work = std::function<FollowUp()>;

    virtual ~BackgroundWork() = default;
    // `work` runs on a worker thread; the function it returns then runs on the main thread.
    virtual void run(Work work) = 0;
};

// Where the run has no worker: the work runs at once on the caller's thread, then its follow-up.
class InlineBackgroundWork final : public BackgroundWork {
public:
    void run(Work work) override {
        if (FollowUp followUp = work()) followUp();
    }
};

// For tests: work waits until the test runs it, each with its follow-up, in order.
class QueuedBackgroundWork final : public BackgroundWork {
public:
    void run(Work work) override { m_queued.push_back(std::move(work)); }
    std::size_t pending() const { return m_queued.size(); }
    void runAll() {
        while (!m_queued.empty()) runNext();
    }
    // The oldest work and its follow-up; nothing when none waits.
    void runNext() {
        if (m_queued.empty()) return;
        Work work = std::move(m_queued.front());
        m_queued.erase(m_queued.begin());
        if (FollowUp followUp = work()) followUp();
    }

private:
    std::vector<Work> m_queued;
};

}  // namespace nimbril
