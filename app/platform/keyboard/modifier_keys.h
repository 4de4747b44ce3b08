#pragma once

#include "app/platform/keyboard/key_event.h"

namespace nimbril {

// The modifier keys held on the keyboard right now, whatever event is being handled.
class ModifierKeys {
public:
    virtual ~ModifierKeys() = default;
    virtual KeyModifiers held() const = 0;
};

// Holds whatever a test presses.
class FakeModifierKeys final : public ModifierKeys {
public:
    KeyModifiers pressed;
    KeyModifiers held() const override { return pressed; }
};

}  // namespace nimbril
