#include "app/settings/qt/qt_shortcut_keys.h"

#include "app/settings/components/shortcut_recording.h"
#include "app/system/key_combo.h"

namespace nimbril {

std::optional<std::uint32_t> keyCodeOfQtKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 36;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 48;
        case Qt::Key_Backspace:
            return 51;
        case Qt::Key_Escape:
            return 53;
        case Qt::Key_Delete:
            return 117;
        case Qt::Key_Home:
            return 115;
        case Qt::Key_End:
            return 119;
        case Qt::Key_PageUp:
            return 116;
        case Qt::Key_PageDown:
            return 121;
        case Qt::Key_Left:
            return 123;
        case Qt::Key_Right:
            return 124;
        case Qt::Key_Down:
            return 125;
        case Qt::Key_Up:
            return 126;
        default:
            break;
    }
    // F1 to F12 at the positions the system-wide grab knows them by.
    static constexpr std::uint32_t kFunctionKeys[] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return kFunctionKeys[key - Qt::Key_F1];
    // Qt names printable keys by their (upper-case) Latin-1 character.
    if (key < 0x20 || key > 0x7e) return std::nullopt;
    return ShortcutRecording::keyCodeOfCharacter(static_cast<char32_t>(key));
}

std::uint32_t modifiersOfQt(Qt::KeyboardModifiers modifiers) {
    std::uint32_t stored = 0;
    if (modifiers & Qt::ControlModifier) stored |= KeyCombo::kCommand;
    if (modifiers & Qt::AltModifier) stored |= KeyCombo::kOption;
    if (modifiers & Qt::ShiftModifier) stored |= KeyCombo::kShift;
    if (modifiers & Qt::MetaModifier) stored |= KeyCombo::kControl;
    return stored;
}

}  // namespace nimbril
