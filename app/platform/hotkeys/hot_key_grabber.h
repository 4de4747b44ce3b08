#pragma once

#include <cstdint>
#include <functional>

namespace nimbril {

// The desktop's system-wide keys. A key is a stored key code (the keyboard position in the US
// layout) with stored modifier bits (256 Ctrl, 512 Shift, 2048 Alt, 4096 Super); the backend
// maps them to its own keys.
class HotKeyGrabber {
public:
    virtual ~HotKeyGrabber() = default;
    // True when the desktop gave the key to this process under `id`.
    virtual bool grab(std::uint32_t id, std::uint32_t keyCode, std::uint32_t modifiers) = 0;
    // Nothing happens for an id without a key.
    virtual void ungrab(std::uint32_t id) = 0;
    // A grabbed key was pressed.
    std::function<void(std::uint32_t id)> onPressed = [](std::uint32_t) {};
};

}  // namespace nimbril

namespace nimbril {

// Where no system-wide keys can be had (a Wayland session): every grab is refused.
class UnavailableHotKeyGrabber final : public HotKeyGrabber {
public:
    bool grab(std::uint32_t, std::uint32_t, std::uint32_t) override { return false; }
    void ungrab(std::uint32_t) override {}
};

}  // namespace nimbril
