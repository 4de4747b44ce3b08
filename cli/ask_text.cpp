#include "cli/ask_text.h"

#include "cli/text.h"

#include <cstdio>

#include "app/base/whole_number.h"

namespace nimbril::vesk {

namespace {

void appendEscape(std::string& out, const char* format, unsigned value) {
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || cp == 0xFEFF;
}

}  // namespace

std::string quoteText(std::string_view text) {
    std::string out = "\"";
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t cp = decodeUtf8(text, pos);
        if (cp == kInvalidCodePoint) {
            appendEscape(out, "\\x%02x", static_cast<unsigned char>(text[start]));
            continue;
        }
        switch (cp) {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\a':
                out += "\\a";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\v':
                out += "\\v";
                continue;
            default:
                break;
        }
        if (cp < 0x80 && isControl(cp)) {
            appendEscape(out, "\\x%02x", static_cast<unsigned>(cp));
        } else if (isControl(cp)) {
            appendEscape(out, "\\u%04x", static_cast<unsigned>(cp));
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    out += '"';
    return out;
}

bool parseDecimal(std::string_view text, int& value) {
    const auto read = wholeNumber<int>(text);
    if (read) value = *read;
    return read.has_value();
}

}  // namespace nimbril::vesk
