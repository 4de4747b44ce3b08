#pragma once

#include "app/notch/search/search_result.h"

#include <string_view>

namespace nimbril {

class NotchData;
struct NotchDirectory;

// The notch's search over what the panel holds.
namespace NotchSearch {

// The ranked results of a query, trimmed of spaces and tabs; none for a blank one. Scores the
// panel's cards (with what is inside them and their buttons), the tools, the catalog entries not
// yet placed and the extension directory, then offers each quick-add target the query as a new
// line. Best score first, then section, then the order found; one top hit, and at most 6 results
// in a lone section or 3 in each of several. No cache and no side effects: callers ask again on
// every key.
SearchResults results(std::string_view query, const NotchData& data, const NotchDirectory& directory);

}  // namespace NotchSearch

}  // namespace nimbril
