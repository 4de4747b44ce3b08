#include "app/settings/components/shortcut_recording.h"

#include <array>

#include "app/system/key_shortcut.h"

namespace nimbril::ShortcutRecording {
namespace {

constexpr std::uint32_t kEscape = 53;
constexpr std::uint32_t kModifierMask = KeyCombo::kCommand | KeyCombo::kShift | KeyCombo::kOption | KeyCombo::kControl;

// Key codes 0 to 50 as the US layout types them, unshifted and shifted; 0 where the position
// types nothing printable (Return, Tab) or something outside that layout (§).
constexpr std::array<char, 51> kUnshifted = {'a',  's', 'd', 'f',  'h', 'g', 'z', 'x', 'c', 'v', 0,   'b', 'q',
                                             'w',  'e', 'r', 'y',  't', '1', '2', '3', '4', '6', '5', '=', '9',
                                             '7',  '-', '8', '0',  ']', 'o', 'u', '[', 'i', 'p', 0,   'l', 'j',
                                             '\'', 'k', ';', '\\', ',', '/', 'n', 'm', '.', 0,   ' ', '`'};
constexpr std::array<char, 51> kShifted = {'A', 'S', 'D', 'F', 'H', 'G', 'Z', 'X', 'C', 'V', 0,   'B', 'Q',
                                           'W', 'E', 'R', 'Y', 'T', '!', '@', '#', '$', '^', '%', '+', '(',
                                           '&', '_', '*', ')', '}', 'O', 'U', '{', 'I', 'P', 0,   'L', 'J',
                                           '"', 'K', ':', '|', '<', '?', 'N', 'M', '>', 0,   0,   '~'};

}  // namespace

Step press(std::optional<std::uint32_t> keyCode, std::uint32_t modifiers) {
    if (keyCode == kEscape) return {Step::Kind::cancel, {}};
    const std::uint32_t held = modifiers & kModifierMask;
    if (!keyCode || held == 0) return {Step::Kind::ignore, {}};
    return {Step::Kind::record, KeyCombo{*keyCode, held}};
}

std::optional<std::uint32_t> keyCodeOfCharacter(char32_t character) {
    if (character == 0 || character > 0x7f) return std::nullopt;
    const char c = static_cast<char>(character);
    for (std::uint32_t code = 0; code < kUnshifted.size(); ++code)
        if (kUnshifted[code] == c || kShifted[code] == c) return code;
    return std::nullopt;
}

std::string buttonLabel(bool recording, const std::optional<KeyCombo>& combo) {
    if (recording) return "Press a shortcut…";
    return combo ? keyDisplayString(*combo) : "Click to record";
}

std::string accessibleLabel(std::string_view name, bool recording, const std::optional<KeyCombo>& combo) {
    if (recording) return "Recording shortcut";
    return std::string(name) + ": " + (combo ? keyDisplayString(*combo) : "none set");
}

}  // namespace nimbril::ShortcutRecording
