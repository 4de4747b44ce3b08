#include "app/model/sentence_case.h"

#include <unicode/uchar.h>

#include <vector>

#include "app/base/utf8.h"
#include "app/model/unicode_text.h"

namespace nimbril {
namespace {

bool isLowerCaseLetter(std::string_view character) {
    std::size_t next = 0;
    const char32_t first = decodeUtf8(character, next);
    return first != kInvalidCodePoint && u_charType(static_cast<UChar32>(first)) == U_LOWERCASE_LETTER;
}

}  // namespace

std::string inSentence(std::string_view title) {
    std::vector<std::string_view> characters;
    forEachCharacter(title, [&](std::string_view cluster) {
        if (characters.size() < 2) characters.push_back(cluster);
    });
    if (characters.empty()) return std::string(title);
    if (characters.size() == 2 && !isLowerCaseLetter(characters[1])) return std::string(title);
    const std::string_view first = characters.front();
    return lowercased(first) + std::string(title.substr(first.size()));
}

}  // namespace nimbril
