#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace nimbril {

// How far a long tool action has come: a share from 0 to 1 (none while the extent cannot be
// told) and what is being done now.
struct ToolProgress {
    std::optional<double> fraction;
    std::optional<std::string> label;

    friend bool operator==(const ToolProgress&, const ToolProgress&) = default;
};

// Where a running tool reports its progress; callable from any thread. Empty when nobody listens.
using ToolProgressSink = std::function<void(const ToolProgress&)>;
// Hands work to the main thread; callable from any thread.
using MainThreadPost = std::function<void(std::function<void()>)>;

// Drops reports that would not change what the person sees: the same label with a fraction that
// moved by less than 0.005 since the last forwarded report (and is below 1). Everything else is
// forwarded: the first report, a new label, a fraction appearing or vanishing, two reports
// without one, 1.0 and beyond. Thread-safe.
class ToolProgressThrottle {
public:
    bool shouldForward(const ToolProgress& progress);

private:
    std::mutex m_mutex;
    std::optional<ToolProgress> m_last;
};

// A sink that throttles and delivers what it keeps to `receive` on the main thread, through
// `post`, each report in a delivery of its own.
ToolProgressSink mainThreadProgressSink(MainThreadPost post, std::function<void(const ToolProgress&)> receive);

}  // namespace nimbril
