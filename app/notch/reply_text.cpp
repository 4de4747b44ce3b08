#include "app/notch/reply_text.h"

#include "app/base/text_trim.h"

namespace nimbril {

std::optional<std::string> sendableReply(std::string_view typed) {
    if (trimmedWhiteSpace(typed).empty()) return std::nullopt;
    return std::string(typed);
}

}  // namespace nimbril
