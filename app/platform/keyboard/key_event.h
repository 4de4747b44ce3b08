#pragma once

#include <cstdint>
#include <string>

namespace nimbril {

// The modifier keys held, by their Linux names. The notch's "Command" is Ctrl, its "Option"
// Alt and its "Control" the Super key.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool super = false;

    // Ctrl, Alt or Super: the key is a command, not typing (Shift never counts).
    bool holdsCommandModifier() const { return ctrl || alt || super; }
    // Ctrl and nothing else.
    bool isExactlyCtrl() const { return ctrl && !alt && !super && !shift; }

    friend bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};

// One key pressed, independent of the keyboard layout: the X key code names the physical key,
// `text` is what it types with Shift applied (empty for keys that type nothing), and
// `unmodifiedText` what it would type without Ctrl, Alt and Super.
struct KeyEvent {
    std::uint32_t code = 0;
    std::string text;
    KeyModifiers modifiers;
    std::string unmodifiedText;
    // The press of a modifier key alone (Shift, Ctrl, Alt, Super, Caps Lock, ...): a change of
    // what is held, not a key of its own.
    bool isModifier = false;

    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// X key codes of the keys the notch knows (the evdev code plus 8), the same on every layout.
namespace KeyCode {
inline constexpr std::uint32_t escape = 9;
inline constexpr std::uint32_t digit1 = 10;
inline constexpr std::uint32_t digit2 = 11;
inline constexpr std::uint32_t digit3 = 12;
inline constexpr std::uint32_t digit4 = 13;
inline constexpr std::uint32_t tab = 23;
inline constexpr std::uint32_t e = 26;
inline constexpr std::uint32_t returnKey = 36;
inline constexpr std::uint32_t space = 65;
inline constexpr std::uint32_t keypadEnter = 104;
inline constexpr std::uint32_t up = 111;
inline constexpr std::uint32_t left = 113;
inline constexpr std::uint32_t right = 114;
inline constexpr std::uint32_t down = 116;
}  // namespace KeyCode

}  // namespace nimbril
