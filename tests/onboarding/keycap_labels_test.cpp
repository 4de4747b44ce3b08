// The try coach's keycaps from the hot key as a person reads it: a cap per modifier name, then a
// cap per character of the key's name.

#include "app/onboarding/first_run/keycap_labels.h"
#include "app/system/key_shortcut.h"

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace keycap_labels_test {

struct Case {
    const char* text;
    std::vector<std::string> caps;
};

class KeycapLabelsTest : public ::testing::TestWithParam<Case> {};

TEST_P(KeycapLabelsTest, SpellsTheHotKey) { EXPECT_EQ(keycapLabels(GetParam().text), GetParam().caps); }

INSTANTIATE_TEST_SUITE_P(
    Cases, KeycapLabelsTest,
    ::testing::Values(Case{"Super+Ctrl+B", {"Super", "Ctrl", "B"}},
                      Case{"Super+Ctrl+Alt+Shift+N", {"Super", "Ctrl", "Alt", "Shift", "N"}},
                      Case{"B", {"B"}},
                      // A named key is spelled a cap per letter, after its modifiers.
                      Case{"Ctrl+Space", {"Ctrl", "S", "p", "a", "c", "e"}},
                      Case{"Alt+Tab", {"Alt", "T", "a", "b"}},
                      // "+" and "-" are keys of their own, not separators.
                      Case{"Ctrl++", {"Ctrl", "+"}},
                      Case{"Shift+-", {"Shift", "-"}},
                      // A character of two bytes is one cap.
                      Case{"Alt+\xC2\xA7", {"Alt", "\xC2\xA7"}},
                      // A broken sequence is a replacement character, never half a character.
                      Case{"Ctrl+\xC2", {"Ctrl", "\xEF\xBF\xBD"}},
                      // A word that only starts like a modifier is the key's name.
                      Case{"Superb", {"S", "u", "p", "e", "r", "b"}},
                      Case{"Ctrl+", {"C", "t", "r", "l", "+"}},
                      Case{"", {}}));

TEST(KeycapLabelsFromAKeyCombo, FollowTheDisplayString) {
    // Control (Super) + Command (Ctrl) + Space, in whatever order the flags were set.
    const KeyCombo combo{49, KeyCombo::kCommand | KeyCombo::kControl};
    ASSERT_EQ(keyDisplayString(combo), "Super+Ctrl+Space");
    EXPECT_EQ(keycapLabels(keyDisplayString(combo)),
              (std::vector<std::string>{"Super", "Ctrl", "S", "p", "a", "c", "e"}));
}

}  // namespace keycap_labels_test
}  // namespace nimbril::testing
