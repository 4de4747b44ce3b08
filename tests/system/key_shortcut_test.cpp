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
        {{200, KeyCombo::kCommand}, "Ctrl+?"},                          // no known key
    };
    for (const Case& c : cases) EXPECT_EQ(keyboardShortcut(c.combo), c.expected) << c.combo.keyCode;
}

// Every key with a shown name goes into a menu's sequence by Qt's name for it (a key
// named by one symbol gives a shortcut); the space bar, named by a word, gives none.
TEST(KeyShortcutTest, KeysWithAShownNameGetQtsNameForTheKey) {
    struct Case {
        KeyCombo combo;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {{123, KeyCombo::kCommand}, "Ctrl+Left"},  {{124, KeyCombo::kCommand}, "Ctrl+Right"},
        {{126, KeyCombo::kOption}, "Alt+Up"},      {{125, KeyCombo::kShift}, "Shift+Down"},
        {{117, KeyCombo::kOption}, "Alt+Del"},     {{51, KeyCombo::kOption}, "Alt+Backspace"},
        {{36, KeyCombo::kCommand}, "Ctrl+Return"}, {{48, KeyCombo::kControl}, "Meta+Tab"},
        {{53, KeyCombo::kCommand}, "Ctrl+Esc"},    {{115, KeyCombo::kCommand}, "Ctrl+Home"},
        {{119, KeyCombo::kCommand}, "Ctrl+End"},   {{116, KeyCombo::kShift}, "Shift+PgUp"},
        {{121, KeyCombo::kShift}, "Shift+PgDown"}, {{122, KeyCombo::kControl}, "Meta+F1"},
        {{96, KeyCombo::kControl}, "Meta+F5"},     {{111, KeyCombo::kCommand | KeyCombo::kOption}, "Ctrl+Alt+F12"},
        {{49, KeyCombo::kCommand}, std::nullopt},  {{49, 0}, std::nullopt},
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
