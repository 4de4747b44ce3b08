#include "app/model/text_cleaning.h"

#include "app/base/byte_words.h"
#include "app/base/text_trim.h"

#include <cstring>
#include <string_view>

#include <unicode/utf8.h>

#include "app/model/unicode_text.h"

namespace nimbril {

namespace {

// Length of the invisible scalar starting at `i` (all are three bytes in UTF-8), or 0.
std::size_t invisibleAt(std::string_view text, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // Most bytes lead no such scalar: one comparison sends them on.
    if ((b0 != 0xE2 && b0 != 0xEF) || i + 2 >= text.size()) return 0;
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    if (b0 == 0xE2 && b1 == 0x80) return (b2 == 0x8B || (b2 >= 0xAA && b2 <= 0xAE)) ? 3 : 0;  // U+200B, U+202A..E
    if (b0 == 0xE2 && b1 == 0x81) return (b2 == 0xA0 || (b2 >= 0xA6 && b2 <= 0xA9)) ? 3 : 0;  // U+2060, U+2066..9
    if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) return 3;                                     // U+FEFF
    return 0;
}

// Where the next byte that could begin an invisible scalar is, at or after `from`; the size when
// there is none. Texts are mostly without one, and memchr passes over them quickly.
std::size_t nextInvisibleLead(std::string_view text, std::size_t from) {
    if (from >= text.size()) return text.size();
    const char* start = text.data() + from;
    const std::size_t length = text.size() - from;
    const void* e2 = std::memchr(start, 0xE2, length);
    const void* ef = std::memchr(start, 0xEF, length);
    const char* found = text.data() + text.size();
    if (e2) found = static_cast<const char*>(e2);
    if (ef && static_cast<const char*>(ef) < found) found = static_cast<const char*>(ef);
    return static_cast<std::size_t>(found - text.data());
}

bool holdsBreakOrTab(std::string_view text) {
    // Words holding no byte that could begin a break, most of any text, pass eight bytes at once.
    std::size_t i = 0;
    for (; i + byte_words::kSize <= text.size(); i += byte_words::kSize) {
        const std::uint64_t word = byte_words::load(text.data() + i);
        if (byte_words::anyBelow(word, '\r' + 1) || byte_words::anyEqual(word, 0xC2) ||
            byte_words::anyEqual(word, 0xE2))
            break;
    }
    for (; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= '\t' && b <= '\r') return true;  // tab, LF, VT, FF, CR
        if (b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) return true;
        if (b == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80) {
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            if (b2 == 0xA8 || b2 == 0xA9) return true;  // U+2028, U+2029
        }
    }
    return false;
}

char32_t firstScalar(std::string_view cluster) {
    int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(cluster.data(), i, static_cast<int32_t>(cluster.size()), c);
    return c < 0 ? 0xFFFD : static_cast<char32_t>(c);
}

}  // namespace

std::string withoutDirectionOverrides(std::string text) {
    std::size_t i = nextInvisibleLead(text, 0);
    while (i < text.size() && invisibleAt(text, i) == 0) i = nextInvisibleLead(text, i + 1);
    if (i >= text.size()) return text;
    std::string out;
    out.reserve(text.size());
    out.append(text, 0, i);
    while (i < text.size()) {
        if (std::size_t skip = invisibleAt(text, i)) {
            i += skip;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string singleLine(std::string text) {
    text = withoutDirectionOverrides(std::move(text));
    if (!holdsBreakOrTab(text)) return text;

    std::string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    auto take = [&](std::string_view piece, bool whitespace) {
        if (whitespace) {
            pendingSpace = !out.empty();
            return;
        }
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        out.append(piece);
    };
    if (isAscii(text)) {
        for (std::size_t i = 0; i < text.size(); ++i)
            take(std::string_view(text).substr(i, 1), isWhiteSpace(static_cast<unsigned char>(text[i])));
    } else {
        forEachCharacter(text, [&](std::string_view cluster) { take(cluster, isWhiteSpace(firstScalar(cluster))); });
    }
    return out;
}

}  // namespace nimbril
