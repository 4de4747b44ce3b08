#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/system/key_combo.h"

namespace nimbril {

// What the shortcut recorder field decides, apart from drawing it and reading key events.
namespace ShortcutRecording {

// A key pressed while recording: Escape ends recording unchanged, a key without a modifier is
// ignored (recording goes on), any other key with a modifier is the new combination.
struct Step {
    enum class Kind { cancel, ignore, record };
    Kind kind = Kind::ignore;
    KeyCombo combo;
    friend bool operator==(const Step&, const Step&) = default;
};
// `keyCode` none: a key no stored code names (a function key, a key of another layout), which
// could not be shown or grabbed, so it is ignored like a key without a modifier.
Step press(std::optional<std::uint32_t> keyCode, std::uint32_t modifiers);

// The stored key code of a character of the US layout, shifted or not ("a", "A", "!" and "1"
// name the same keys); none for a character no key of that layout types.
std::optional<std::uint32_t> keyCodeOfCharacter(char32_t character);

// The button's text: "Press a shortcut…" while recording, else the combination or
// "Click to record".
std::string buttonLabel(bool recording, const std::optional<KeyCombo>& combo);
// The row's accessible name: "Recording shortcut", or "<name>: <combination>" ("none set").
std::string accessibleLabel(std::string_view name, bool recording, const std::optional<KeyCombo>& combo);

}  // namespace ShortcutRecording
}  // namespace nimbril
