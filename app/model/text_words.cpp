#include "app/model/text_words.h"

#include "app/base/text_trim.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "app/model/unicode_text.h"

namespace nimbril {

namespace {

struct Scalar {
    UChar32 value;
    std::size_t begin;
    std::size_t end;
};

Scalar scalarAt(std::string_view text, std::size_t i) {
    int32_t next = static_cast<int32_t>(i);
    UChar32 c = 0;
    U8_NEXT(text.data(), next, static_cast<int32_t>(text.size()), c);
    return {c, i, static_cast<std::size_t>(next)};
}

bool isLineBreak(UChar32 c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

}  // namespace

std::vector<std::string> whitespaceSeparatedWords(std::string_view text) {
    std::vector<std::string> words;
    std::string current;
    forEachCharacter(text, [&](std::string_view cluster) {
        if (isWhiteSpace(static_cast<char32_t>(std::max<UChar32>(scalarAt(cluster, 0).value, 0)))) {
            if (!current.empty()) words.push_back(std::move(current));
            current.clear();
        } else {
            current.append(cluster);
        }
    });
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const Scalar s = scalarAt(text, i);
        if (isLineBreak(s.value)) {
            lines.push_back(text.substr(start, i - start));
            i = s.end;
            if (s.value == '\r' && i < text.size() && text[i] == '\n') ++i;
            start = i;
        } else {
            i = s.end;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace nimbril
