#pragma once
// Gives the keyboard back to the window that had it before the notch took it: the X server does not
// do that by itself, so typing after the notch closes would otherwise go nowhere.

#include <cstdint>

namespace nimbril {

class FocusKeeper {
public:
    virtual ~FocusKeeper() = default;
    // Remembers the window that has the keyboard, then gives it to `window` (one of ours, shown).
    // A window of this program is never remembered, so taking focus twice still hands it back to
    // the person's window.
    virtual void take(std::uint32_t window) = 0;
    // Call on every resign; does nothing when nothing is remembered.
    virtual void handBack() = 0;
};

}  // namespace nimbril
