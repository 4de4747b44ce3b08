#include "cli/text.h"

namespace nimbril::vesk {

std::string collapseSpace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t cp = decodeUtf8(text, pos);
        if (cp != kInvalidCodePoint && isWhiteSpace(cp)) {
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) {
            out += ' ';
            pendingSpace = false;
        }
        out.append(text.substr(start, pos - start));
    }
    return out;
}

}  // namespace nimbril::vesk
