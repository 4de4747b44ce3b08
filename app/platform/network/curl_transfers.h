#pragma once

#include "app/base/loaded_curl.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nimbril {

// One hop of a request, as the transfers carry it: no redirect is followed.
struct CurlHop {
    using Clock = std::chrono::steady_clock;

    std::string url;
    // Any HTTP token; empty is GET, or POST with a body.
    std::string method;
    std::optional<std::string> body;
    // Sent in this order; an empty value goes out empty.
    std::vector<std::pair<std::string, std::string>> headers;
    std::size_t bodyCap = 0;
    bool truncatesAtCap = false;
    // Asks for compressed bodies and unpacks them; the cap counts what they unpack to.
    bool unpacks = true;
    // When the hop ends, whatever still arrives.
    Clock::time_point deadline;
    // How long it may send and receive nothing before it ends.
    double standstillSeconds = 0;
};

// How a hop ended.
struct CurlHopEnd {
    enum class Kind {
        answered,  // a whole answer, or one cut at the cap of a hop that truncates
        tooLarge,  // a head over the head limit, or a body over the cap
        timedOut,
        failed,  // the library's `code` says why
    };
    Kind kind = Kind::failed;
    CURLcode code = CURLE_OK;
    int status = 0;
    // The last answer's head, in the order received, names as sent.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool truncated = false;
    std::string effectiveUrl;
    // Where the answer's Location points, made absolute; empty without one.
    std::string redirectUrl;
};

// HTTP transfers over libcurl on a thread of their own, which runs while a transfer is under
// way and ends with the last one. Every hop ends by its deadline, its standstill limit, its body
// cap or the head limit: what it has received is dropped and its connection closed at once, and
// no thread goes on reading it. Nothing a transfer does waits on the thread that starts it.
class CurlTransfers {
public:
    using Id = std::uint64_t;
    // Called on the transfers' thread, once per hop that was not cancelled.
    using Ended = std::function<void(Id, CurlHopEnd)>;

    // The most an answer's head may take, status line and every header line included, over all
    // the heads of one hop (interim answers too).
    static constexpr std::size_t kHeadLimit = 256 * 1024;

    CurlTransfers(const LoadedCurl& curl, Ended ended);
    // Drops every transfer without a report.
    ~CurlTransfers();
    CurlTransfers(const CurlTransfers&) = delete;
    CurlTransfers& operator=(const CurlTransfers&) = delete;

    void start(Id id, CurlHop hop);
    // Drops the transfer; a report it had already made may still arrive.
    void cancel(Id id);

private:
    struct Transfer;
    struct Command {
        Id id;
        std::optional<CurlHop> hop;  // none: cancel
    };

    // Sends the command to the thread, starting it when it has ended. Under the lock.
    void post(Command command);
    void run();
    void begin(Id id, CurlHop hop);
    void drop(Id id);
    void collectEnded();
    void endOverdue();
    void end(Transfer& transfer, CurlHopEnd ending);
    int waitMilliseconds() const;

    const LoadedCurl& m_curl;
    Ended m_ended;
    CURLM* m_multi = nullptr;

    std::mutex m_mutex;
    std::vector<Command> m_commands;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;

    // The thread's own.
    std::unordered_map<Id, std::unique_ptr<Transfer>> m_transfers;
};

}  // namespace nimbril
