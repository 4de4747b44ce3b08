#pragma once

#include "app/platform/database/database_reader.h"

namespace nimbril {

// A run that reads no other program's database: every value is missing.
class NoDatabaseReader final : public DatabaseReader {
public:
    std::optional<std::string> firstValue(const std::filesystem::path&, const std::string&, double) const override {
        return std::nullopt;
    }
};

}  // namespace nimbril
