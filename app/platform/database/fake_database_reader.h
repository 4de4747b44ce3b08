#pragma once

#include <map>
#include <mutex>

#include "app/platform/database/database_reader.h"

namespace nimbril {

// A database reader for tests: every query of a file the test stored a value for yields that
// value; any other file cannot be opened.
class FakeDatabaseReader final : public DatabaseReader {
public:
    std::optional<std::string> firstValue(const std::filesystem::path& file, const std::string& query,
                                          double busySeconds) const override;

    void store(const std::filesystem::path& file, std::string value);

private:
    mutable std::mutex m_mutex;
    std::map<std::filesystem::path, std::string> m_values;
};

}  // namespace nimbril
