#pragma once
// Passes a pointer move on only when it changed the location: the server reports one physical
// move from several devices and sends moves that end where the last one did (at a screen edge),
// and the hover logic must see each move once.

#include "app/platform/x11/pixel_geometry.h"

#include <optional>

namespace nimbril {

class MoveFilter {
public:
    // Whether a move to `location` is new; remembers it when it is.
    bool accept(PixelPoint location);

private:
    std::optional<PixelPoint> m_last;
};

}  // namespace nimbril
