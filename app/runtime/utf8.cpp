#include "app/runtime/utf8.h"

namespace nimbril::utf8 {
namespace {

// Length of the valid sequence at `at`, or 0.
std::size_t sequenceLength(std::string_view text, std::size_t at, char32_t& codePoint) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length;
    char32_t value;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else
        return 0;
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

}  // namespace

char32_t decodeAt(std::string_view text, std::size_t& at) {
    char32_t codePoint = 0xFFFD;
    std::size_t length = sequenceLength(text, at, codePoint);
    at += length == 0 ? 1 : length;
    return length == 0 ? char32_t(0xFFFD) : codePoint;
}

std::size_t lastCodePointStart(std::string_view text) {
    std::size_t at = text.size() - 1;
    for (std::size_t back = 0; back < 3 && at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; ++back)
        --at;
    return at;
}

}  // namespace nimbril::utf8
