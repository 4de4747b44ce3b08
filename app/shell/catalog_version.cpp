#include "app/shell/catalog_version.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace nimbril {
namespace {

std::vector<std::uint64_t> parts(std::string_view version) {
    std::vector<std::uint64_t> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = version.find('.', start);
        const std::string_view part = version.substr(start, dot == std::string_view::npos ? dot : dot - start);
        std::uint64_t number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        numbers.push_back(error == std::errc{} && end == part.data() + part.size() ? number : 0);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return numbers;
}

}  // namespace

bool CatalogVersion::isNewer(std::string_view version, std::optional<std::string_view> other) {
    if (!other) return true;
    const auto mine = parts(version);
    const auto theirs = parts(*other);
    for (std::size_t i = 0; i < std::max(mine.size(), theirs.size()); ++i) {
        const std::uint64_t a = i < mine.size() ? mine[i] : 0;
        const std::uint64_t b = i < theirs.size() ? theirs[i] : 0;
        if (a != b) return a > b;
    }
    return false;
}

}  // namespace nimbril
