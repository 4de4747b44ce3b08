#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace nimbril {

class HotKeyGrabber;

// The application's three system-wide keys, one action per slot. Main thread only.
class GlobalHotKeyManager {
public:
    enum class Slot : std::uint32_t { toggle = 1, hide = 2, quickAdd = 3 };

    // The grabber must outlive the manager.
    explicit GlobalHotKeyManager(HotKeyGrabber& grabber);
    ~GlobalHotKeyManager();
    GlobalHotKeyManager(const GlobalHotKeyManager&) = delete;
    GlobalHotKeyManager& operator=(const GlobalHotKeyManager&) = delete;

    // Replaces the slot's key. The old key goes first, so a refused key leaves the slot empty;
    // false then.
    bool registerKey(Slot slot, std::uint32_t keyCode, std::uint32_t modifiers, std::function<void()> action);
    void unregisterKey(Slot slot);
    bool isRegistered(Slot slot) const { return m_actions.count(slot) > 0; }

    // A press of the key grabbed under `id`; an id of no slot runs nothing.
    void fire(std::uint32_t id);

private:
    HotKeyGrabber& m_grabber;
    std::map<Slot, std::function<void()>> m_actions;
};

}  // namespace nimbril
