#pragma once

#include <optional>

namespace nimbril {

// Holds the computer awake: with `screen` the screen stays on as well, without it only the
// computer. Holding again with the other choice swaps the hold. A hold ends at release(), and
// with the process.
class WakeHolding {
public:
    virtual ~WakeHolding() = default;
    // True when the computer is now held awake; false when the system refused (nothing held then).
    virtual bool hold(bool screen) = 0;
    // Nothing happens when nothing is held.
    virtual void release() = 0;
};

// Records what is held; refuses while `refuses` is set.
class FakeWakeHolding final : public WakeHolding {
public:
    bool hold(bool screen) override {
        if (held && *held == screen) return true;
        if (held) release();
        if (refuses) return false;
        held = screen;
        ++holdsMade;
        return true;
    }
    void release() override {
        if (held) ++releases;
        held.reset();
    }

    std::optional<bool> held;  // the screen choice of the hold, absent when none
    bool refuses = false;
    int holdsMade = 0;
    int releases = 0;
};

}  // namespace nimbril
