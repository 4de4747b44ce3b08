#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "app/platform/log.h"

namespace nimbril {

// The application's own recent log lines, kept in memory for the diagnostics a feedback report
// carries: only the application's categories, at most `capacity` lines, oldest dropped first.
// Any thread may add; any thread may read.
class RecentLog {
public:
    static constexpr std::size_t kDefaultCapacity = 2000;
    static constexpr std::string_view kSubsystem = "app.nimbril.mac";

    explicit RecentLog(std::size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}

    // Keeps a record written at `at` (seconds since 1970); records of other subsystems are left out.
    void add(double at, const LogRecord& record);

    // The last `limit` lines written from `minutes` minutes before `now` on, oldest first, each
    // "HH:MM:SS level [category] message" in the local time zone; the category without the
    // subsystem's prefix.
    std::vector<std::string> lines(double now, double minutes, std::size_t limit) const;

private:
    struct Entry {
        double at;
        LogRecord record;
    };
    std::size_t m_capacity;
    mutable std::mutex m_mutex;
    std::deque<Entry> m_entries;
};

}  // namespace nimbril
