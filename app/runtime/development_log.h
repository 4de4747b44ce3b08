#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace nimbril {

// The one writer of development extensions' log files (Logs/<id>.log): lines are appended in
// the order they arrive, on a thread of its own, so logging never waits on the disk. A file
// over the limit is cut to its last half before the next line goes in. Every file-system error
// is swallowed: a log that cannot be written is simply not written.
class DevelopmentLog {
public:
    static constexpr std::uintmax_t kLimit = 524'288;

    explicit DevelopmentLog(std::uintmax_t limit = kLimit);
    // Writes what is queued, then ends the thread.
    ~DevelopmentLog();
    DevelopmentLog(const DevelopmentLog&) = delete;
    DevelopmentLog& operator=(const DevelopmentLog&) = delete;

    // Queues `line` (written as it is, no terminator added) for the end of `file`.
    void append(std::string line, std::filesystem::path file);
    // Returns once everything queued before the call is written.
    void flush();

    // The work of one append, on the caller's thread: makes the folder, trims a file larger
    // than `limit` to its last `limit / 2` bytes, then appends.
    static void appendNow(const std::string& line, const std::filesystem::path& file, std::uintmax_t limit);

    // A log line: the local time as HH:mm:ss, the level as sent, the message, a line feed.
    static std::string line(double secondsSince1970, const std::string& level, const std::string& message);

private:
    void run();

    std::uintmax_t m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::pair<std::string, std::filesystem::path>> m_queue;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace nimbril
