#include "app/runtime/node_version.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/base/text_pieces.h"

namespace nimbril::NodeLocator {
namespace {

// The value of a piece made only of decimal digits; none for anything else or a value too big
// to hold, which counts as not a number.
template <typename Integer>
std::optional<Integer> decimal(std::string_view piece) {
    if (piece.empty()) return std::nullopt;
    Integer value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        if (value > (std::numeric_limits<Integer>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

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
    return decimal<int>(pieces.front());
}

std::vector<long long> semanticVersion(std::string_view name) {
    std::vector<long long> parts;
    for (std::string_view piece : nonEmptyPieces(withoutLeadingVs(name), '.'))
        parts.push_back(decimal<long long>(piece).value_or(0));
    return parts;
}

bool isNewer(const std::vector<long long>& a, const std::vector<long long>& b) {
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end());
}

}  // namespace nimbril::NodeLocator
