#pragma once
// A request's deadline and cancellation, handed down from the caller.

#include "cli/error.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

namespace nimbril::vesk {

class Context {
public:
    using Clock = std::chrono::steady_clock;

    // No deadline, never cancelled.
    Context() = default;

    // The same context with a deadline no later than `timeout` from now.
    Context withTimeout(Clock::duration timeout) const {
        Context derived = *this;
        const auto at = Clock::now() + timeout;
        if (!derived.m_deadline || at < *derived.m_deadline) derived.m_deadline = at;
        return derived;
    }

    // The same context, also ended when `flag` becomes true.
    Context withCancel(std::shared_ptr<const std::atomic<bool>> flag) const {
        Context derived = *this;
        derived.m_cancel = std::move(flag);
        return derived;
    }

    std::optional<Clock::time_point> deadline() const { return m_deadline; }
    bool cancelled() const { return m_cancel && m_cancel->load(); }

    // Why the context has ended, or nothing while it has not.
    Result<void> err() const {
        if (cancelled()) return Error{ErrorKind::cancelled, "cancelled", 0};
        if (m_deadline && Clock::now() >= *m_deadline) return Error{ErrorKind::deadline, "deadline exceeded", 0};
        return {};
    }

private:
    std::optional<Clock::time_point> m_deadline;
    std::shared_ptr<const std::atomic<bool>> m_cancel;
};

}  // namespace nimbril::vesk
