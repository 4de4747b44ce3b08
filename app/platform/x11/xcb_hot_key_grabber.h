#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "app/platform/hotkeys/hot_key_grabber.h"

class QSocketNotifier;

namespace nimbril {

class XcbConnection;

// System-wide keys on X11: each key grabbed on the root window, also with Caps Lock and Num
// Lock on, over a connection of its own whose key presses it reads on the event loop.
class XcbHotKeyGrabber final : public HotKeyGrabber {
public:
    explicit XcbHotKeyGrabber(std::unique_ptr<XcbConnection> connection);
    ~XcbHotKeyGrabber() override;

    bool grab(std::uint32_t id, std::uint32_t keyCode, std::uint32_t modifiers) override;
    void ungrab(std::uint32_t id) override;

private:
    void ungrabKey(std::uint8_t keycode, std::uint16_t mask);
    void readEvents();

    std::unique_ptr<XcbConnection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // id -> (X key code, modifier mask)
    std::map<std::uint32_t, std::pair<std::uint8_t, std::uint16_t>> m_grabs;
};

}  // namespace nimbril
