#pragma once

#include "app/platform/keyboard/key_event.h"

#include <QKeyEvent>

namespace nimbril {

KeyModifiers keyModifiers(Qt::KeyboardModifiers modifiers);

// The layout-independent value of a key press: its X key code, its text and the text its key
// types without command modifiers (from the key's symbol).
KeyEvent keyEvent(const QKeyEvent& event);

}  // namespace nimbril
