#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/sources/builtins/calendar/join_link.h"

namespace nimbril::JoinLinks {

// The join link of a calendar event: its URL field wins over its location, the location over
// its notes; within a text the first link that belongs to a meeting service wins.
std::optional<JoinLink> find(const std::optional<std::string>& url, const std::optional<std::string>& location,
                             const std::optional<std::string>& notes);

// The link a mail provider's link protection or a search redirect points to, one level deep;
// the URL itself for anything else.
std::string unwrapped(std::string_view url);

// The meeting service a link belongs to, with the link as given; none for any other link.
std::optional<JoinLink> classify(std::string_view url);

}  // namespace nimbril::JoinLinks
