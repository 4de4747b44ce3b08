#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// A moment relative to now in the locale's long, named style ("yesterday", "3 hours ago"); the
// largest unit that fits. Both in seconds since 1970; an empty locale is the default one.
std::string relativeTimeText(double at, double now, std::string_view locale = {});

}  // namespace nimbril
