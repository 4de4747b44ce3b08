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
        {{122, KeyCombo::kCommand}, "Ctrl+?"},                          // no known key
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
        {{11, KeyCombo::kShift | KeyCombo::kOption | KeyCombo::kCommand}, "Ctrl+Alt+Shift+B"},
        {{49, KeyCombo::kControl | KeyCombo::kCommand}, "Super+Ctrl+Space"},
        {{40, 0}, "K"},
        {{200, KeyCombo::kShift}, "Shift+?"},
    };
    for (const Case& c : cases) EXPECT_EQ(keyDisplayString(c.combo), c.expected) << c.combo.keyCode;
}

}  // namespace key_shortcut_test
}  // namespace nimbril
