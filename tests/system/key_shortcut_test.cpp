#include "app/system/key_shortcut.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace key_shortcut_test {

TEST(KeyShortcutTest, KeysWithAOneCharacterNameGetALinuxShortcut) {
    struct Case {
        KeyCombo combo;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {{11, KeyCombo::kCommand | KeyCombo::kControl}, "Ctrl+Meta+B"},
        {{0, KeyCombo::kCommand}, "Ctrl+A"},
        {{40, KeyCombo::kShift | KeyCombo::kOption}, "Alt+Shift+K"},
        {{18, KeyCombo::kCommand}, "Ctrl+1"},
        {{44, 0}, "/"},
        {{49, KeyCombo::kCommand | KeyCombo::kControl}, std::nullopt},  // Space
        {{36, KeyCombo::kCommand}, std::nullopt},                       // Return
        {{53, KeyCombo::kCommand}, std::nullopt},                       // Escape
        {{200, KeyCombo::kCommand}, "Ctrl+?"},                          // no known key
        {{123, KeyCombo::kCommand}, std::nullopt},                      // Left: no one-character name here
        {{96, KeyCombo::kControl}, std::nullopt},                       // F5
    };
    for (const Case& c : cases) EXPECT_EQ(keyboardShortcut(c.combo), c.expected) << c.combo.keyCode;
}

TEST(KeyShortcutTest, HotKeysReadInLinuxNamesInAFixedOrder) {
    struct Case {
        KeyCombo combo;
        const char* expected;
    };
    const Case cases[] = {
        {{11, KeyCombo::kCommand | KeyCombo::kControl}, "Super+Ctrl+B"},
        // Control, Option, Shift, Command: Super, Alt, Shift, Ctrl.
        {{11, KeyCombo::kShift | KeyCombo::kOption | KeyCombo::kCommand}, "Alt+Shift+Ctrl+B"},
        {{11, KeyCombo::kCommand | KeyCombo::kShift | KeyCombo::kOption | KeyCombo::kControl},
         "Super+Alt+Shift+Ctrl+B"},
        {{49, KeyCombo::kControl | KeyCombo::kCommand}, "Super+Ctrl+Space"},
        {{40, 0}, "K"},
        {{200, KeyCombo::kShift}, "Shift+?"},
        // The keys without a character of their own, by the symbols or words of their caps.
        {{123, KeyCombo::kCommand}, "Ctrl+←"},
        {{124, KeyCombo::kCommand}, "Ctrl+→"},
        {{126, KeyCombo::kCommand}, "Ctrl+↑"},
        {{125, KeyCombo::kCommand}, "Ctrl+↓"},
        {{117, KeyCombo::kOption}, "Alt+⌦"},
        {{51, KeyCombo::kOption}, "Alt+⌫"},
        {{36, KeyCombo::kCommand}, "Ctrl+⏎"},
        {{48, KeyCombo::kOption}, "Alt+⇥"},
        {{53, KeyCombo::kShift}, "Shift+⎋"},
        {{115, KeyCombo::kCommand}, "Ctrl+Home"},
        {{119, KeyCombo::kCommand}, "Ctrl+End"},
        {{116, KeyCombo::kShift}, "Shift+Page Up"},
        {{121, KeyCombo::kShift}, "Shift+Page Down"},
        {{122, KeyCombo::kControl}, "Super+F1"},
        {{96, KeyCombo::kControl}, "Super+F5"},
        {{111, KeyCombo::kCommand}, "Ctrl+F12"},
    };
    for (const Case& c : cases) EXPECT_EQ(keyDisplayString(c.combo), c.expected) << c.combo.keyCode;
}

}  // namespace key_shortcut_test
}  // namespace nimbril
