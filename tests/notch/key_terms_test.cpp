#include "app/notch/keyboard/key_terms.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace key_terms_test {

TEST(KeyTerms, ATypedCharacterIsExactlyOnePrintableScalarWithoutCommandModifiers) {
    struct Case {
        const char* name;
        std::string text;
        KeyModifiers modifiers;
        std::optional<char32_t> typed;
    };
    const Case cases[] = {
        {"a letter", "a", {}, U'a'},
        {"a capital with Shift", "A", {.shift = true}, U'A'},
        {"a precomposed accent is one scalar", "\u00e9", {}, U'\u00e9'},
        {"a letter and a combining accent are two", "e\u0301", {}, std::nullopt},
        {"a flag is two scalars", "\U0001F1E9\U0001F1EA", {}, std::nullopt},
        {"two letters", "ab", {}, std::nullopt},
        {"nothing typed", "", {}, std::nullopt},
        {"a control character (Cc)", "\x7f", {}, std::nullopt},
        {"a format character (Cf)", "\u200b", {}, std::nullopt},
        {"a function key's private character", "\uf700", {}, std::nullopt},
        {"the range's last character", "\uf8ff", {}, std::nullopt},
        {"just past the range", "\uf900", {}, U'\uf900'},
        {"with Ctrl", "a", {.ctrl = true}, std::nullopt},
        {"with Alt", "a", {.alt = true}, std::nullopt},
        {"with Super", "a", {.super = true}, std::nullopt},
        {"invalid UTF-8", "\xff", {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(typedCharacter(KeyEvent{0, c.text, c.modifiers, {}}), c.typed) << c.name;
}

TEST(KeyTerms, PrintableTextMayBeLongerThanOneCharacter) {
    EXPECT_TRUE(isPrintable("e\u0301"));
    EXPECT_TRUE(isPrintable("hello world"));
    EXPECT_FALSE(isPrintable("tab\there"));
    EXPECT_FALSE(isPrintable("x\uf704"));
    EXPECT_FALSE(isPrintable(""));
}

TEST(KeyTerms, WrappedIndicesNeverGoNegative) {
    struct Case {
        long long index, step, count;
        int wrapped;
    };
    const Case cases[] = {
        {0, -1, 3, 2}, {2, 1, 3, 0}, {1, 1, 3, 2}, {7, 1, 3, 2}, {-4, -1, 3, 1}, {0, -1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrappedIndex(c.index, c.step, c.count), c.wrapped) << c.index << " " << c.step << " " << c.count;
}

TEST(KeyTerms, ExactlyCtrlHoldsNothingElse) {
    EXPECT_TRUE((KeyModifiers{.ctrl = true}).isExactlyCtrl());
    EXPECT_FALSE((KeyModifiers{.shift = true, .ctrl = true}).isExactlyCtrl());
    EXPECT_FALSE((KeyModifiers{.ctrl = true, .alt = true}).isExactlyCtrl());
    EXPECT_FALSE((KeyModifiers{.shift = true}).holdsCommandModifier());
    EXPECT_TRUE((KeyModifiers{.super = true}).holdsCommandModifier());
}

}  // namespace key_terms_test
}  // namespace nimbril
