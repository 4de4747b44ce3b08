#include "app/platform/defaults/memory_defaults_store.h"

namespace nimbril {

std::optional<DefaultsValue> MemoryDefaultsStore::value(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

void MemoryDefaultsStore::set(std::string_view key, DefaultsValue value) {
    std::lock_guard lock(m_mutex);
    m_values.insert_or_assign(std::string(key), std::move(value));
}

void MemoryDefaultsStore::remove(std::string_view key) {
    std::lock_guard lock(m_mutex);
    if (const auto it = m_values.find(key); it != m_values.end()) m_values.erase(it);
}

std::vector<std::string> MemoryDefaultsStore::keys() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> result;
    for (const auto& [key, value] : m_values) result.push_back(key);
    return result;
}

}  // namespace nimbril
