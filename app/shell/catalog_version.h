#pragma once

#include <optional>
#include <string_view>

namespace nimbril {

// Version texts as the catalog and the update notice compare them: dotted whole numbers.
struct CatalogVersion {
    // True when `other` is absent; otherwise part by part from the left as numbers, a missing or
    // non-numeric part counting as 0, the first differing part deciding. Equal versions: false.
    static bool isNewer(std::string_view version, std::optional<std::string_view> other);
};

}  // namespace nimbril
