#include "app/runtime/development_log.h"

#include <cmath>
#include <ctime>
#include <system_error>

#include "app/base/file_bytes.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/private_append.h"

namespace nimbril {

DevelopmentLog::DevelopmentLog(std::uintmax_t limit) : m_limit(limit), m_thread([this] { run(); }) {}

DevelopmentLog::~DevelopmentLog() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void DevelopmentLog::append(std::string line, std::filesystem::path file) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.emplace_back(std::move(line), std::move(file));
    }
    m_wake.notify_one();
}

void DevelopmentLog::flush() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_writing; });
}

void DevelopmentLog::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) return;  // stopping with nothing left
        auto [line, file] = std::move(m_queue.front());
        m_queue.pop_front();
        m_writing = true;
        lock.unlock();
        appendNow(line, file, m_limit);
        lock.lock();
        m_writing = false;
        if (m_queue.empty()) m_idle.notify_all();
    }
}

void DevelopmentLog::appendNow(const std::string& line, const std::filesystem::path& file, std::uintmax_t limit) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > limit) {
        const auto kept = readFileEnd(file, static_cast<std::size_t>(limit / 2));
        // A failed read keeps the file as it was; the cut may split a line or a character. The
        // shorter log replaces the file whole, so a crash between the two loses nothing.
        if (kept.ok() && kept.value().size() == limit / 2) (void)writeFileAtomically(file, kept.value(), 0600);
    }
    // What an extension logs is its own and may hold secrets: the file is the person's alone,
    // an older one made readable to others included.
    appendPrivately(file, line);
}

std::string DevelopmentLog::line(double secondsSince1970, const std::string& level, const std::string& message) {
    std::time_t seconds = 0;
    if (std::isfinite(secondsSince1970) && std::abs(secondsSince1970) < 1e15)
        seconds = static_cast<std::time_t>(std::floor(secondsSince1970));
    std::tm local{};
    localtime_r(&seconds, &local);
    char time[16] = {};
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    return std::string(time) + " " + level + " " + message + "\n";
}

}  // namespace nimbril
