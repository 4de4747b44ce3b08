#include "app/platform/database/fake_database_reader.h"

#include <utility>

namespace nimbril {

std::optional<std::string> FakeDatabaseReader::firstValue(const std::filesystem::path& file, const std::string&,
                                                          double) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_values.find(file);
    if (found == m_values.end() || found->second.empty()) return std::nullopt;
    return found->second;
}

void FakeDatabaseReader::store(const std::filesystem::path& file, std::string value) {
    const std::lock_guard lock(m_mutex);
    m_values[file] = std::move(value);
}

}  // namespace nimbril
