#include "app/system/key_shortcut.h"

#include <array>
#include <string_view>

namespace nimbril {
namespace {

// The US layout's character of each key position (key codes 0 to 50); multi-character names
// for the keys that have no single character.
constexpr std::array<std::string_view, 51> kKeyNames = {
    "A", "S", "D",      "F", "H", "G", "Z", "X", "C",  "V", "§", "B", "Q", "W", "E",   "R",     "Y",
    "T", "1", "2",      "3", "4", "6", "5", "=", "9",  "7", "-", "8", "0", "]", "O",   "U",     "[",
    "I", "P", "Return", "L", "J", "'", "K", ";", "\\", ",", "/", "N", "M", ".", "Tab", "Space", "`"};

std::string_view keyName(std::uint32_t keyCode) {
    if (keyCode < kKeyNames.size()) return kKeyNames[keyCode];
    switch (keyCode) {
        case 51:
            return "Backspace";
        case 53:
            return "Escape";
        default:
            return "?";
    }
}

bool isOneCharacter(std::string_view name) {
    if (name.empty()) return false;
    const auto lead = static_cast<unsigned char>(name[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return name.size() == length;
}

}  // namespace

std::string keyDisplayString(const KeyCombo& combo) {
    std::string text;
    if (combo.carbonModifiers & KeyCombo::kControl) text += "Super+";
    if (combo.carbonModifiers & KeyCombo::kCommand) text += "Ctrl+";
    if (combo.carbonModifiers & KeyCombo::kOption) text += "Alt+";
    if (combo.carbonModifiers & KeyCombo::kShift) text += "Shift+";
    return text + std::string(keyName(combo.keyCode));
}

std::optional<std::string> keyboardShortcut(const KeyCombo& combo) {
    const std::string_view name = keyName(combo.keyCode);
    if (!isOneCharacter(name)) return std::nullopt;
    std::string text;
    if (combo.carbonModifiers & KeyCombo::kCommand) text += "Ctrl+";
    if (combo.carbonModifiers & KeyCombo::kOption) text += "Alt+";
    if (combo.carbonModifiers & KeyCombo::kShift) text += "Shift+";
    if (combo.carbonModifiers & KeyCombo::kControl) text += "Meta+";
    text += name;
    return text;
}

}  // namespace nimbril
