#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nimbril {

enum class LogLevel { Debug, Info, Warning, Error };

// Logging for code that has no Qt: one category per area ("app.nimbril.mac.store", ...).
// The application routes it into Qt's logging categories; tests can capture it.
struct LogRecord {
    LogLevel level;
    std::string category;
    std::string message;
};

using LogSink = std::function<void(const LogRecord&)>;

// Replaces the process-wide sink and returns the previous one. The default writes warnings
// and errors to standard error.
LogSink setLogSink(LogSink sink);
void log(LogLevel level, std::string_view category, std::string_view message);
// Names the process-wide log this code writes to: a module linked against the program's own
// shared libraries (the test build) writes to the program's log already.
const void* logIdentity();

inline void logDebug(std::string_view category, std::string_view message) { log(LogLevel::Debug, category, message); }
inline void logInfo(std::string_view category, std::string_view message) { log(LogLevel::Info, category, message); }
inline void logWarning(std::string_view category, std::string_view message) {
    log(LogLevel::Warning, category, message);
}
inline void logError(std::string_view category, std::string_view message) { log(LogLevel::Error, category, message); }

}  // namespace nimbril
