#include "app/system/key_shortcut.h"

#include <array>
#include <optional>
#include <string_view>

namespace nimbril {
namespace {

// The US layout's character of each key position (key codes 0 to 50): what a menu's key
// sequence names them by; multi-character names for the keys that have no single character.
constexpr std::array<std::string_view, 51> kKeyNames = {
    "A", "S", "D",      "F", "H", "G", "Z", "X", "C",  "V", "§", "B", "Q", "W", "E",   "R",     "Y",
    "T", "1", "2",      "3", "4", "6", "5", "=", "9",  "7", "-", "8", "0", "]", "O",   "U",     "[",
    "I", "P", "Return", "L", "J", "'", "K", ";", "\\", ",", "/", "N", "M", ".", "Tab", "Space", "`"};

struct NamedKey {
    std::uint32_t keyCode;
    std::string_view name;
};

// How a person reads the keys that have no character of their own, and the ones whose character
// says little: the symbols of the keys' caps, words for the rest.
constexpr NamedKey kShownKeys[] = {
    {49, "Space"}, {36, "⏎"},   {48, "⇥"},    {51, "⌫"},     {53, "⎋"},    {117, "⌦"},       {123, "←"},
    {124, "→"},    {126, "↑"},  {125, "↓"},   {115, "Home"}, {119, "End"}, {116, "Page Up"}, {121, "Page Down"},
    {122, "F1"},   {120, "F2"}, {99, "F3"},   {118, "F4"},   {96, "F5"},   {97, "F6"},       {98, "F7"},
    {100, "F8"},   {101, "F9"}, {109, "F10"}, {103, "F11"},  {111, "F12"},
};

std::optional<std::string_view> shownName(std::uint32_t keyCode) {
    for (const NamedKey& key : kShownKeys)
        if (key.keyCode == keyCode) return key.name;
    return std::nullopt;
}

bool isOneCharacter(std::string_view name) {
    if (name.empty()) return false;
    const auto lead = static_cast<unsigned char>(name[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return name.size() == length;
}

// The name in Qt's portable key sequences of each key that has a shown name: the one-symbol keys
// (Return, Tab, the two deletes, Escape, the arrows) and the words that stand for one key (Home,
// End, the page keys, the function keys). The space bar has none: a hot key on it gives the
// menu no shortcut.
constexpr NamedKey kSequenceKeys[] = {
    {36, "Return"}, {48, "Tab"},   {51, "Backspace"}, {53, "Esc"},  {117, "Del"},  {123, "Left"},   {124, "Right"},
    {126, "Up"},    {125, "Down"}, {115, "Home"},     {119, "End"}, {116, "PgUp"}, {121, "PgDown"}, {122, "F1"},
    {120, "F2"},    {99, "F3"},    {118, "F4"},       {96, "F5"},   {97, "F6"},    {98, "F7"},      {100, "F8"},
    {101, "F9"},    {109, "F10"},  {103, "F11"},      {111, "F12"},
};

// The key's name in a menu's key sequence: Qt's name of a key that has a shown name, else the
// key's one character; "?" for a code no key has; none for the space bar.
std::optional<std::string_view> keyName(std::uint32_t keyCode) {
    for (const NamedKey& key : kSequenceKeys)
        if (key.keyCode == keyCode) return key.name;
    if (shownName(keyCode)) return std::nullopt;
    if (keyCode < kKeyNames.size()) {
        const std::string_view name = kKeyNames[keyCode];
        return isOneCharacter(name) ? std::optional(name) : std::nullopt;
    }
    return "?";
}

// The key as a person reads it: its symbol or word, else its character, else "?".
std::string_view displayName(std::uint32_t keyCode) {
    if (const auto shown = shownName(keyCode)) return *shown;
    if (keyCode < kKeyNames.size()) return kKeyNames[keyCode];
    return "?";
}

}  // namespace

std::string keyDisplayString(const KeyCombo& combo) {
    // Control, Option, Shift, Command, as the Linux keys they stand for.
    std::string text;
    if (combo.carbonModifiers & KeyCombo::kControl) text += "Super+";
    if (combo.carbonModifiers & KeyCombo::kOption) text += "Alt+";
    if (combo.carbonModifiers & KeyCombo::kShift) text += "Shift+";
    if (combo.carbonModifiers & KeyCombo::kCommand) text += "Ctrl+";
    return text + std::string(displayName(combo.keyCode));
}

std::optional<std::string> keyboardShortcut(const KeyCombo& combo) {
    const std::optional<std::string_view> known = keyName(combo.keyCode);
    if (!known) return std::nullopt;
    const std::string_view name = *known;
    std::string text;
    if (combo.carbonModifiers & KeyCombo::kCommand) text += "Ctrl+";
    if (combo.carbonModifiers & KeyCombo::kOption) text += "Alt+";
    if (combo.carbonModifiers & KeyCombo::kShift) text += "Shift+";
    if (combo.carbonModifiers & KeyCombo::kControl) text += "Meta+";
    text += name;
    return text;
}

}  // namespace nimbril
