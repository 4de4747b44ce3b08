#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace nimbril::NodeLocator {

// The oldest major version of Node.js that runs the extensions.
inline constexpr int kMinimumMajorVersion = 22;

// The major version from what `node --version` prints ("v22.11.0\n" gives 22); none when the
// text does not start with a decimal number after white space and leading "v"s.
std::optional<int> parseMajorVersion(std::string_view text);

// A version folder's name for ordering: leading "v"s dropped, split at "." with empty pieces
// skipped, each piece its decimal value or 0 ("v22.3.0" gives 22, 3, 0; "lts" gives 0).
std::vector<long long> semanticVersion(std::string_view name);

// Element by element; when one list is a prefix of the other, the longer one is newer.
bool isNewer(const std::vector<long long>& a, const std::vector<long long>& b);

}  // namespace nimbril::NodeLocator
