#include "app/platform/log.h"

#include <cstdio>
#include <mutex>

namespace nimbril {
namespace {

void writeToStderr(const LogRecord& record) {
    if (record.level < LogLevel::Warning) return;
    std::fprintf(stderr, "%s: %s\n", record.category.c_str(), record.message.c_str());
}

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink = writeToStderr;
    return sink;
}

}  // namespace

const void* logIdentity() { return &currentSink(); }

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = sink ? std::move(sink) : LogSink(writeToStderr);
    return previous;
}

void log(LogLevel level, std::string_view category, std::string_view message) {
    LogSink sink;
    {
        std::lock_guard lock(sinkMutex());
        sink = currentSink();
    }
    sink(LogRecord{level, std::string(category), std::string(message)});
}

}  // namespace nimbril
