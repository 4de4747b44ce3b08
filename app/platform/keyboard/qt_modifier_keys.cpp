#include "app/platform/keyboard/qt_modifier_keys.h"

#include "app/platform/keyboard/qt_key_event.h"

#include <QGuiApplication>

namespace nimbril {

KeyModifiers QtModifierKeys::held() const { return keyModifiers(QGuiApplication::queryKeyboardModifiers()); }

}  // namespace nimbril
