#pragma once
// The pointer over the whole desktop, whichever window it is over and whichever program is active.

#include "app/base/wired.h"
#include "app/platform/x11/pixel_geometry.h"

#include <optional>

namespace nimbril {

struct PointerButtonEvent {
    int button = 0;  // 1 left, 2 middle, 3 right, as the server numbers them
    bool pressed = false;
    PixelPoint location;
    friend bool operator==(const PointerButtonEvent&, const PointerButtonEvent&) = default;
};

class PointerWatch {
public:
    virtual ~PointerWatch() = default;
    // Where the pointer is now, in root coordinates; none when the server does not answer.
    virtual std::optional<PixelPoint> location() = 0;
    // Reports now every move and press the server had sent before this call.
    virtual void catchUp() {}

    // Once per move that changed where the pointer is, with its new location.
    Wired<void(PixelPoint)> onMove{"PointerWatch::onMove"};
    Wired<void(PointerButtonEvent)> onButton{"PointerWatch::onButton"};
};

}  // namespace nimbril
