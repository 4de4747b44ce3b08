#include "app/platform/hotkeys/global_hot_key_manager.h"

#include "app/platform/hotkeys/hot_key_grabber.h"

namespace nimbril {

GlobalHotKeyManager::GlobalHotKeyManager(HotKeyGrabber& grabber) : m_grabber(grabber) {
    m_grabber.onPressed = [this](std::uint32_t id) { fire(id); };
}

GlobalHotKeyManager::~GlobalHotKeyManager() {
    m_grabber.onPressed = [](std::uint32_t) {};
    for (const auto& [slot, action] : m_actions) m_grabber.ungrab(static_cast<std::uint32_t>(slot));
}

bool GlobalHotKeyManager::registerKey(Slot slot, std::uint32_t keyCode, std::uint32_t modifiers,
                                      std::function<void()> action) {
    unregisterKey(slot);
    if (!m_grabber.grab(static_cast<std::uint32_t>(slot), keyCode, modifiers)) return false;
    m_actions[slot] = std::move(action);
    return true;
}

void GlobalHotKeyManager::unregisterKey(Slot slot) {
    if (m_actions.erase(slot) > 0) m_grabber.ungrab(static_cast<std::uint32_t>(slot));
}

void GlobalHotKeyManager::fire(std::uint32_t id) {
    if (id < 1 || id > 3) return;
    const auto found = m_actions.find(static_cast<Slot>(id));
    // A copy: the action may register the slot again.
    if (found != m_actions.end()) std::function<void()>(found->second)();
}

}  // namespace nimbril
