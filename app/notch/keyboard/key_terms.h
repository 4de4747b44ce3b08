#pragma once

#include "app/platform/keyboard/key_event.h"

#include <optional>
#include <string_view>

namespace nimbril {

// Text the notch may take as typing: not empty, valid UTF-8, no control or format scalar and
// nothing in U+F700 to U+F8FF, where function and arrow keys put their private characters.
bool isPrintable(std::string_view text);

// The one character a key types: its text is exactly one scalar (a flag or a letter with a
// separate accent is more), printable, and no command modifier is held.
std::optional<char32_t> typedCharacter(const KeyEvent& event);

bool isReturnOrEnter(const KeyEvent& event);

// 0 to 3 for the keys 1 to 4 of the main row.
std::optional<std::size_t> numberedKeyIndex(const KeyEvent& event);

// An index moved by `step` and wrapped into 0 to count - 1, also from a negative or stale index.
// `count` must be positive.
int wrappedIndex(long long index, long long step, long long count);

}  // namespace nimbril
