#include "app/settings/components/shortcut_recording.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace shortcut_recording_test {

using namespace ShortcutRecording;
using Kind = Step::Kind;

TEST(ShortcutRecording, EachPressWhileRecording) {
    struct Case {
        std::optional<std::uint32_t> keyCode;
        std::uint32_t modifiers;
        Step step;
    };
    const Case cases[] = {
        {11, 0, {Kind::ignore, {}}},                             // B alone keeps recording
        {53, 0, {Kind::cancel, {}}},                             // Escape gives up
        {53, KeyCombo::kCommand, {Kind::cancel, {}}},            // also with a modifier
        {40, KeyCombo::kCommand, {Kind::record, {40, 0x0100}}},  // Ctrl+K
        {11, KeyCombo::kShift, {Kind::record, {11, 0x0200}}},    // Shift and one key alone
        {49, KeyCombo::kControl | KeyCombo::kCommand, {Kind::record, {49, 0x1100}}},
        {11, 0x0400 | 0x10000, {Kind::ignore, {}}},                       // caps lock and others only
        {11, KeyCombo::kOption | 0x10000, {Kind::record, {11, 0x0800}}},  // others dropped
        {std::nullopt, KeyCombo::kCommand, {Kind::ignore, {}}},           // a key no code names
    };
    for (const Case& c : cases) {
        EXPECT_EQ(press(c.keyCode, c.modifiers), c.step) << c.keyCode.value_or(999) << " " << c.modifiers;
    }
}

TEST(ShortcutRecording, CharactersNameTheirKeysShiftedOrNot) {
    struct Case {
        char32_t character;
        std::optional<std::uint32_t> keyCode;
    };
    const Case cases[] = {
        {'a', 0},
        {'A', 0},
        {'b', 11},
        {'K', 40},
        {'1', 18},
        {'!', 18},
        {'0', 29},
        {')', 29},
        {'=', 24},
        {'+', 24},
        {'`', 50},
        {'~', 50},
        {'/', 44},
        {'?', 44},
        {' ', 49},
        {'"', 39},
        {'|', 42},
        {0, std::nullopt},
        {0xa7, std::nullopt},
        {0x00e9, std::nullopt},
        {'\n', std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(keyCodeOfCharacter(c.character), c.keyCode) << int(c.character);
}

TEST(ShortcutRecording, TheButtonAndItsAccessibleName) {
    const KeyCombo ctrlSuperB{11, KeyCombo::kCommand | KeyCombo::kControl};
    EXPECT_EQ(buttonLabel(true, ctrlSuperB), "Press a shortcut…");
    EXPECT_EQ(buttonLabel(false, ctrlSuperB), "Super+Ctrl+B");
    EXPECT_EQ(buttonLabel(false, std::nullopt), "Click to record");
    EXPECT_EQ(accessibleLabel("Open Nimbril shortcut", true, ctrlSuperB), "Recording shortcut");
    EXPECT_EQ(accessibleLabel("Open Nimbril shortcut", false, ctrlSuperB), "Open Nimbril shortcut: Super+Ctrl+B");
    EXPECT_EQ(accessibleLabel("Quick Add shortcut", false, std::nullopt), "Quick Add shortcut: none set");
}

}  // namespace shortcut_recording_test
}  // namespace nimbril
