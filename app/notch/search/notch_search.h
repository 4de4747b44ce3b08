#pragma once

#include "app/notch/search/search_result.h"

#include <string_view>

namespace nimbril {

class NotchData;

// The notch's search over what the panel holds.
namespace NotchSearch {

// The results of a query; none for an empty or blank query. No side effects: callers ask again
// on every key. Finds the cards and the tools whose title holds every word of the query (in any
// case), and offers each quick-add target a capture of the query as a new line.
SearchResults results(std::string_view query, const NotchData& data);

}  // namespace NotchSearch

}  // namespace nimbril
