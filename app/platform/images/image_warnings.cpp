#include "app/platform/images/image_warnings.h"

namespace nimbril {
namespace {

// One line, no longer than the log keeps of it.
std::string logged(std::string_view message) {
    std::string text(message.substr(0, ImageWarnings::kLongestMessage));
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

ImageWarnings::Reading ImageWarnings::begin(std::string file) {
    std::lock_guard lock(m_mutex);
    const Reading reading = m_next++;
    m_readings.emplace(reading, Heard{std::move(file), {}, 0});
    return reading;
}

std::optional<std::string> ImageWarnings::said(std::string_view message) {
    std::lock_guard lock(m_mutex);
    if (m_readings.empty()) {
        if (m_loggedStray) return std::nullopt;
        m_loggedStray = true;
        return "The image library warned outside any reading (said once): " + logged(message);
    }
    for (auto& [reading, heard] : m_readings)
        if (heard.count++ == 0) heard.first = logged(message);
    return std::nullopt;
}

bool ImageWarnings::warnedDuring(Reading reading) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_readings.find(reading);
    return found != m_readings.end() && found->second.count > 0;
}

std::optional<std::string> ImageWarnings::end(Reading reading) {
    std::lock_guard lock(m_mutex);
    const auto found = m_readings.find(reading);
    if (found == m_readings.end()) return std::nullopt;
    Heard heard = std::move(found->second);
    m_readings.erase(found);
    if (heard.count == 0 || !m_logged.insert(heard.file).second) return std::nullopt;
    m_loggedInOrder.push_back(heard.file);
    if (m_loggedInOrder.size() > kRememberedFiles) {
        m_logged.erase(m_loggedInOrder.front());
        m_loggedInOrder.pop_front();
    }
    return "The image library warned " + std::to_string(heard.count) + (heard.count == 1 ? " time" : " times") +
           " reading " + heard.file + "; the first: " + heard.first;
}

}  // namespace nimbril
