#pragma once
// The live reporter: shows a running command as a card after a quiet time, keeps it current,
// and ends it with the outcome, or takes it down when the person interrupted the command.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "cli/client.h"
#include "cli/output.h"
#include "cli/payload.h"

namespace nimbril::vesk {

struct Timing {
    std::chrono::milliseconds quiet{2000};     // how long a command runs before its card is shown
    std::chrono::milliseconds tick{1000};      // how often the output is looked at
    std::chrono::milliseconds refresh{15000};  // how often an unchanged card is posted again
    std::chrono::milliseconds stale{30000};    // how far ahead of each running post staleness lies
    std::chrono::milliseconds retry{5000};     // rest after a failed post
    std::chrono::milliseconds request{1000};   // deadline of one running post; finishing gets twice this
};

// The card's identity, fixed when the run starts.
struct RunInfo {
    std::string id;
    std::string title;
    std::string folder;
    Time started{};
};

// How the child ended.
struct Ending {
    int code = 0;    // the tool's exit code: the child's own, or 128 + the signal
    int signal = 0;  // the signal that killed the child, 0 when it exited
    bool interrupted = false;
    bool typedInterrupt = false;
    Time at{};
};

// The one-place channel on which the run's loop hands the ending to the reporter's task.
class EndingChannel {
public:
    void send(const Ending& ending);
    // The ending, when it arrives before `until`.
    std::optional<Ending> receiveUntil(std::chrono::steady_clock::time_point until);

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::optional<Ending> m_ending;
};

class Reporter {
public:
    using Connect = std::function<Result<std::shared_ptr<const CardApi>>()>;
    using Now = std::function<Time()>;
    // Waits for the ending until a time of the reporter's clock; nothing when that time came first.
    using AwaitEnding = std::function<std::optional<Ending>(Time until)>;

    Reporter(Connect connect, Timing timing, Now now, Outputs& outputs, RunInfo run);

    // The reporter task once the quiet time is over: shows the card at once, looks again on every
    // tick and when a rest after a failed post ends, and returns once the ending has been handled.
    void follow(const AwaitEnding& awaitEnding);
    // The run ended within the quiet time: nothing is shown, and no request is made.
    void endedQuietly(const Ending& ending) const;

    // Looks at the output and posts when due.
    void update();
    // The final card and its end, or the take-down; nothing when no card was ever shown.
    void finish(const Ending& ending);

    Payload running(const Snapshot& snapshot, Time time) const;
    Payload final(const Snapshot& snapshot, const Ending& ending) const;

    bool posted() const { return m_posted; }

private:
    Result<void> send(const Payload& payload);
    Result<std::shared_ptr<const CardApi>> reach();

    Connect m_connect;
    Timing m_timing;
    Now m_now;
    Outputs& m_outputs;
    RunInfo m_run;
    std::shared_ptr<const CardApi> m_client;
    bool m_posted = false;
    Snapshot m_last;
    Time m_lastPost{};
    Time m_retryAt{};
};

// The channel as the reporter waits on it: times of `now`'s clock become waits on the steady clock.
Reporter::AwaitEnding awaitOn(EndingChannel& endings, Reporter::Now now);

// "Stopped by SIGTERM" for a named signal, else "Exit 2".
std::string failureWords(const Ending& ending);

}  // namespace nimbril::vesk
