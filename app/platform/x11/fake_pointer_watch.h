#pragma once

#include "app/platform/x11/pointer_watch.h"

namespace nimbril::testing {

// The pointer where the test puts it.
class FakePointerWatch final : public PointerWatch {
public:
    std::optional<PixelPoint> location() override { return pointer; }
    void moveTo(PixelPoint p) {
        pointer = p;
        onMove(p);
    }
    void click(int button, bool pressed) { onButton({button, pressed, pointer.value_or(PixelPoint{})}); }
    std::optional<PixelPoint> pointer;
};

}  // namespace nimbril::testing
