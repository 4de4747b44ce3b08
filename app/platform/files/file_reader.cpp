#include "app/platform/files/file_reader.h"

#include "app/base/file_bytes.h"

namespace nimbril {

std::optional<std::string> BoundedFileReader::read(const std::string& path) {
    if (path.empty()) return std::nullopt;
    auto bytes = readFileBytes(path, m_maxBytes);
    if (!bytes.ok()) return std::nullopt;
    return std::move(bytes).value();
}

std::optional<std::string> FakeFileReader::read(const std::string& path) {
    ++m_reads[path];
    auto found = m_files.find(path);
    if (found == m_files.end()) return std::nullopt;
    return found->second;
}

int FakeFileReader::reads(const std::string& path) const {
    auto found = m_reads.find(path);
    return found == m_reads.end() ? 0 : found->second;
}

}  // namespace nimbril
