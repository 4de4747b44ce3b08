#include "app/base/terminal_text.h"

#include <cstdio>

#include "app/base/utf8.h"

namespace nimbril {
namespace {

void appendHex(std::string& out, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", value);
    out += text;
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    return isValidUtf8(text.substr(at, length)) ? length : 0;
}

}  // namespace

std::string escapedForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F)
                appendHex(out, byte);
            else if (byte == '\\')
                out += "\\\\";
            else
                out += static_cast<char>(byte);
            ++i;
            continue;
        }
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            appendHex(out, byte);
            ++i;
            continue;
        }
        // C1 controls are U+0080 to U+009F: the lead byte 0xC2 followed by 0x80 to 0x9F.
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (byte == 0xC2 && next < 0xA0) {
            appendHex(out, byte);
            appendHex(out, next);
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

}  // namespace nimbril
