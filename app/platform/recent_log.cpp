#include "app/platform/recent_log.h"

#include <cmath>
#include <ctime>

namespace nimbril {
namespace {

std::string_view levelWord(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Error:
            return "error";
        default:
            return "log";
    }
}

std::string clockTime(double at) {
    const std::time_t seconds = static_cast<std::time_t>(std::floor(at));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return "??:??:??";
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

// "app.nimbril.mac.store" is the subsystem's category "store".
bool isSubcategory(std::string_view category) {
    const std::string_view subsystem = RecentLog::kSubsystem;
    return category.size() > subsystem.size() && category.substr(0, subsystem.size()) == subsystem &&
           category[subsystem.size()] == '.';
}

std::string_view shortCategory(std::string_view category) {
    return isSubcategory(category) ? category.substr(RecentLog::kSubsystem.size() + 1) : category;
}

bool ofSubsystem(std::string_view category) { return category == RecentLog::kSubsystem || isSubcategory(category); }

}  // namespace

void RecentLog::add(double at, const LogRecord& record) {
    if (!ofSubsystem(record.category) || m_capacity == 0) return;
    std::lock_guard lock(m_mutex);
    m_entries.push_back({at, record});
    while (m_entries.size() > m_capacity) m_entries.pop_front();
}

std::vector<std::string> RecentLog::lines(double now, double minutes, std::size_t limit) const {
    const double since = now - minutes * 60;
    std::vector<std::string> found;
    {
        std::lock_guard lock(m_mutex);
        for (const Entry& entry : m_entries) {
            if (!(entry.at >= since)) continue;
            found.push_back(clockTime(entry.at) + " " + std::string(levelWord(entry.record.level)) + " [" +
                            std::string(shortCategory(entry.record.category)) + "] " + entry.record.message);
        }
    }
    if (found.size() > limit) found.erase(found.begin(), found.end() - static_cast<std::ptrdiff_t>(limit));
    return found;
}

}  // namespace nimbril
