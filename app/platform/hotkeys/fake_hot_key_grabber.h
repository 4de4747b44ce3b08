#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "app/platform/hotkeys/hot_key_grabber.h"

namespace nimbril {

// Grabs in memory: `refused` keys are held by someone else; `press` is a key press.
class FakeHotKeyGrabber final : public HotKeyGrabber {
public:
    bool grab(std::uint32_t id, std::uint32_t keyCode, std::uint32_t modifiers) override {
        if (refused.count({keyCode, modifiers})) return false;
        grabbed[id] = {keyCode, modifiers};
        return true;
    }
    void ungrab(std::uint32_t id) override { grabbed.erase(id); }
    void press(std::uint32_t id) { onPressed(id); }

    std::set<std::pair<std::uint32_t, std::uint32_t>> refused;
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> grabbed;
};

}  // namespace nimbril
