#pragma once

#include "app/platform/keyboard/modifier_keys.h"

namespace nimbril {

// Asks the window system for the keyboard's state (QGuiApplication::queryKeyboardModifiers).
class QtModifierKeys final : public ModifierKeys {
public:
    KeyModifiers held() const override;
};

}  // namespace nimbril
