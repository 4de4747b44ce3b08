// The menu's shortcut of every stored hot key read back as Qt reads it: each sequence that
// `keyboardShortcut` gives is one key that Qt's portable key sequences know, with the same
// modifiers, so the notch's menu shows it beside its item.
#include "app/system/key_shortcut.h"

#include <QKeySequence>
#include <QString>

#include <gtest/gtest.h>

#include <map>

namespace nimbril {
namespace key_shortcut_sequence_test {

// The key that each key code stands for, as Qt names it: the named keys by a table, the others
// by their character (Qt's key of a character is its upper-case code point).
Qt::Key expectedKey(std::uint32_t keyCode, const std::string& name) {
    static const std::map<std::uint32_t, Qt::Key> named = {
        {36, Qt::Key_Return},    {48, Qt::Key_Tab},   {51, Qt::Key_Backspace}, {53, Qt::Key_Escape},
        {117, Qt::Key_Delete},   {123, Qt::Key_Left}, {124, Qt::Key_Right},    {126, Qt::Key_Up},
        {125, Qt::Key_Down},     {115, Qt::Key_Home}, {119, Qt::Key_End},      {116, Qt::Key_PageUp},
        {121, Qt::Key_PageDown}, {122, Qt::Key_F1},   {120, Qt::Key_F2},       {99, Qt::Key_F3},
        {118, Qt::Key_F4},       {96, Qt::Key_F5},    {97, Qt::Key_F6},        {98, Qt::Key_F7},
        {100, Qt::Key_F8},       {101, Qt::Key_F9},   {109, Qt::Key_F10},      {103, Qt::Key_F11},
        {111, Qt::Key_F12},
    };
    if (const auto found = named.find(keyCode); found != named.end()) return found->second;
    const QString text = QString::fromStdString(name).toUpper();
    return text.size() == 1 ? Qt::Key(text.front().unicode()) : Qt::Key_unknown;
}

TEST(KeyShortcutSequenceTest, EverySequenceParsesInQtToTheSameKeyAndModifiers) {
    struct Modifiers {
        std::uint32_t carbon;
        Qt::KeyboardModifiers qt;
    };
    const Modifiers modifiers[] = {
        {0, Qt::NoModifier},
        {KeyCombo::kCommand, Qt::ControlModifier},
        {KeyCombo::kOption, Qt::AltModifier},
        {KeyCombo::kShift, Qt::ShiftModifier},
        {KeyCombo::kControl, Qt::MetaModifier},
        {KeyCombo::kCommand | KeyCombo::kOption | KeyCombo::kShift | KeyCombo::kControl,
         Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier},
    };
    int named = 0;
    for (std::uint32_t keyCode = 0; keyCode <= 200; ++keyCode) {
        for (const Modifiers& m : modifiers) {
            const std::optional<std::string> text = keyboardShortcut({keyCode, m.carbon});
            if (keyCode == 49) {
                EXPECT_FALSE(text) << "the space bar gives no shortcut";
                continue;
            }
            ASSERT_TRUE(text) << keyCode;
            const QKeySequence sequence =
                QKeySequence::fromString(QString::fromStdString(*text), QKeySequence::PortableText);
            ASSERT_EQ(sequence.count(), 1) << *text;
            const std::string key = text->substr(
                text->rfind('+', text->size() - 2) == std::string::npos ? 0 : text->rfind('+', text->size() - 2) + 1);
            const Qt::Key expected = expectedKey(keyCode, key);
            EXPECT_NE(expected, Qt::Key_unknown) << *text;
            EXPECT_EQ(sequence[0].key(), expected) << *text;
            EXPECT_EQ(sequence[0].keyboardModifiers(), m.qt) << *text;
            // Read back as Qt writes it, the same key.
            EXPECT_EQ(
                QKeySequence::fromString(sequence.toString(QKeySequence::PortableText), QKeySequence::PortableText),
                sequence)
                << *text;
            if (m.carbon == 0 && expectedKey(keyCode, "") != Qt::Key_unknown) ++named;
        }
    }
    EXPECT_EQ(named, 25) << "every key with a shown name but the space bar";
}

}  // namespace key_shortcut_sequence_test
}  // namespace nimbril
