#pragma once

#include <Qt>
#include <cstdint>
#include <optional>

namespace nimbril {

// A Qt key as the stored key code of its position in the US layout: letters, digits and
// punctuation (shifted or not), Space, Return, Tab, Backspace, Escape, Delete, Home, End, Page Up
// and Down, the arrows and F1 to F12 (the keys the system-wide grab knows); none for the others.
std::optional<std::uint32_t> keyCodeOfQtKey(int key);

// Qt's modifiers as stored: Ctrl is command, Alt option, Shift shift, Meta (Super) control;
// the keypad and group-switch flags are dropped.
std::uint32_t modifiersOfQt(Qt::KeyboardModifiers modifiers);

}  // namespace nimbril
