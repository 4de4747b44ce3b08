#pragma once

#include "app/system/key_combo.h"

#include <optional>
#include <string>

namespace nimbril {

// A stored hot key as a menu shows it beside an item, in Qt's portable key-sequence form with
// the Linux keys: command is Ctrl, option Alt, control Meta (the Super key), e.g. "Ctrl+Alt+Shift+B".
// A key with a shown name goes by Qt's name for it ("Ctrl+Left", "Alt+Del", "Meta+Return",
// "Shift+PgUp", "F5"); the space bar, whose name is a word, gives none.
// Key codes are the keyboard's positions in the US layout; a code without a known key reads "?".
std::optional<std::string> keyboardShortcut(const KeyCombo& combo);

// A stored hot key as a person reads it, in Linux names and a fixed order whatever order the
// keys were pressed in: Control, Option, Shift, Command as "Super+Alt+Shift+Ctrl+", then the
// key's name ("B", "Space", "⏎", "←", "⌦", "Page Up", "F5"; "?" for a code no key has).
std::string keyDisplayString(const KeyCombo& combo);

}  // namespace nimbril
