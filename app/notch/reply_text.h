#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// What Return in a reply field sends: the text exactly as typed, spaces kept; nothing when it
// holds only white space and line breaks, which cancels the reply instead.
std::optional<std::string> sendableReply(std::string_view typed);

}  // namespace nimbril
