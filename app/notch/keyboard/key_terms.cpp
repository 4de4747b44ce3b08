#include "app/notch/keyboard/key_terms.h"

#include "app/base/utf8.h"
#include "app/model/unicode_text.h"

namespace nimbril {
namespace {

bool isFunctionKeyCharacter(char32_t c) { return c >= 0xF700 && c <= 0xF8FF; }

}  // namespace

bool isPrintable(std::string_view text) {
    if (text.empty()) return false;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = decodeUtf8(text, pos);
        if (c == kInvalidCodePoint || isControlScalar(c) || isFunctionKeyCharacter(c)) return false;
    }
    return true;
}

std::optional<char32_t> typedCharacter(const KeyEvent& event) {
    if (event.modifiers.holdsCommandModifier() || !isPrintable(event.text)) return std::nullopt;
    std::size_t pos = 0;
    const char32_t c = decodeUtf8(event.text, pos);
    if (pos != event.text.size()) return std::nullopt;
    return c;
}

bool isReturnOrEnter(const KeyEvent& event) {
    return event.code == KeyCode::returnKey || event.code == KeyCode::keypadEnter;
}

std::optional<std::size_t> numberedKeyIndex(const KeyEvent& event) {
    if (event.code < KeyCode::digit1 || event.code > KeyCode::digit4) return std::nullopt;
    return event.code - KeyCode::digit1;
}

int wrappedIndex(long long index, long long step, long long count) {
    const long long moved = (index % count) + (step % count);
    return static_cast<int>(((moved % count) + count) % count);
}

}  // namespace nimbril
