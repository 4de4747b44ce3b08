#pragma once
// Collects the log lines written while a test runs.

#include <string>
#include <string_view>
#include <vector>

#include "app/platform/log.h"

namespace nimbril::testing {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        m_previous = setLogSink([this](const LogRecord& record) { records.push_back(record); });
    }
    ~LogCapture() { setLogSink(std::move(m_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages at `level` that start with `prefix`.
    std::vector<std::string> messages(LogLevel level, std::string_view prefix = {}) const {
        std::vector<std::string> found;
        for (const LogRecord& record : records)
            if (record.level == level && std::string_view(record.message).substr(0, prefix.size()) == prefix)
                found.push_back(record.message);
        return found;
    }

    // The messages of one category, in order, whatever their level.
    std::vector<std::string> inCategory(std::string_view category) const {
        std::vector<std::string> found;
        for (const LogRecord& record : records)
            if (record.category == category) found.push_back(record.message);
        return found;
    }

    std::vector<LogRecord> records;

private:
    LogSink m_previous;
};

}  // namespace nimbril::testing
