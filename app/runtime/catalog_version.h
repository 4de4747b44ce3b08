#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// Compares version strings the way the directory offers updates: numbers separated by dots,
// anything after the first "-" ignored, pieces that are not numbers read as 0.
class CatalogVersion {
public:
    // Whether `version` is newer than `than`; anything is newer than no version at all.
    static bool isNewer(std::string_view version, const std::optional<std::string>& than);

    CatalogVersion() = delete;

private:
    static std::vector<std::int64_t> parts(std::string_view version);
};

}  // namespace nimbril
