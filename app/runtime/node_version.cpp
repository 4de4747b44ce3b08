#include "app/runtime/node_version.h"

#include <algorithm>
#include <string>

#include "app/base/text_pieces.h"
#include "app/base/whole_number.h"

namespace nimbril::NodeLocator {
namespace {

std::string_view withoutLeadingVs(std::string_view text) {
    while (!text.empty() && text.front() == 'v') text.remove_prefix(1);
    return text;
}

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<int> parseMajorVersion(std::string_view text) {
    while (!text.empty() && isWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isWhiteSpace(text.back())) text.remove_suffix(1);
    const auto pieces = nonEmptyPieces(withoutLeadingVs(text), '.');
    if (pieces.empty()) return std::nullopt;
    return naturalNumber<int>(pieces.front());
}

std::vector<long long> semanticVersion(std::string_view name) {
    std::vector<long long> parts;
    for (std::string_view piece : nonEmptyPieces(withoutLeadingVs(name), '.'))
        // A piece that is not digits alone, or too big to hold, counts as 0.
        parts.push_back(naturalNumber<long long>(piece).value_or(0));
    return parts;
}

bool isNewer(const std::vector<long long>& a, const std::vector<long long>& b) {
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end());
}

}  // namespace nimbril::NodeLocator
