#include "app/platform/keyboard/qt_key_event.h"

#include "app/base/utf8.h"

namespace nimbril {
namespace {

// X key symbols: Latin-1 printable characters are their own code; 0x1000000 + U names U.
std::string symbolText(quint32 keysym) {
    char32_t codePoint = 0;
    if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
        codePoint = keysym;
    else if (keysym >= 0x1000100 && keysym <= 0x110ffff)
        codePoint = keysym - 0x1000000;
    std::string text;
    if (codePoint != 0) appendUtf8(text, codePoint);
    return text;
}

bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_Mode_switch:
            return true;
        default:
            return false;
    }
}

}  // namespace

KeyModifiers keyModifiers(Qt::KeyboardModifiers modifiers) {
    KeyModifiers held;
    held.shift = modifiers.testFlag(Qt::ShiftModifier);
    held.ctrl = modifiers.testFlag(Qt::ControlModifier);
    held.alt = modifiers.testFlag(Qt::AltModifier);
    held.super = modifiers.testFlag(Qt::MetaModifier);
    return held;
}

KeyEvent keyEvent(const QKeyEvent& event) {
    KeyEvent key;
    key.code = event.nativeScanCode();
    key.text = event.text().toStdString();
    key.modifiers = keyModifiers(event.modifiers());
    key.unmodifiedText = symbolText(event.nativeVirtualKey());
    key.isModifier = isModifierKey(event.key());
    return key;
}

}  // namespace nimbril
