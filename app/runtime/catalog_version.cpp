#include "app/runtime/catalog_version.h"

#include <algorithm>
#include <cstdint>

#include "app/base/whole_number.h"

namespace nimbril {
namespace {

// The non-empty pieces of `text` between `separator`s.
std::vector<std::string_view> pieces(std::string_view text, char separator) {
    std::vector<std::string_view> found;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) found.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

// A decimal integer with an optional "+", or 0 for anything else (a letter, a number too large
// for 64 bits).
std::int64_t number(std::string_view piece) { return wholeNumber<std::int64_t>(piece).value_or(0); }

}  // namespace

std::vector<std::int64_t> CatalogVersion::parts(std::string_view version) {
    const std::vector<std::string_view> release = pieces(version, '-');
    std::vector<std::int64_t> numbers;
    if (release.empty()) return numbers;
    for (std::string_view piece : pieces(release.front(), '.')) numbers.push_back(number(piece));
    return numbers;
}

bool CatalogVersion::isNewer(std::string_view version, const std::optional<std::string>& than) {
    if (!than) return true;
    const std::vector<std::int64_t> a = parts(version);
    const std::vector<std::int64_t> b = parts(*than);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::int64_t x = i < a.size() ? a[i] : 0;
        const std::int64_t y = i < b.size() ? b[i] : 0;
        if (x != y) return x > y;
    }
    return false;
}

}  // namespace nimbril
