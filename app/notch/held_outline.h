#pragma once

#include "app/platform/screens/screen_rect.h"

#include <optional>

namespace nimbril {

// Which outline holds the open notch under the pointer. The open panel holds a pointer within
// its outline grown by the slack; when that outline shrinks from under a pointer it held (a card
// opened to its shorter page, search results narrowing, a card going away), the outline the
// pointer had been within holds it on, until the pointer leaves that or comes onto the new
// outline, which alone holds it from then on. A pointer that simply leaves the panel is held by
// nothing, as before. Only values: the notch's controller asks on each move and runs the delay.
class HeldOutline {
public:
    // Whether the pointer at `p` holds the open notch, whose outline grown by the slack is
    // `outline` now.
    bool holds(const Rect& outline, Point p);
    // `outline` holds the pointer until it leaves it, whatever the outline becomes meanwhile:
    // the drop page under files being dragged, which the page the drop opens replaces.
    void keep(const Rect& outline) { m_kept = outline; }
    // The notch opened or closed: only its own outline counts now.
    void forget() { m_kept.reset(); }
    // The pointer is within the outline that holds it, so its moves still count though it may be
    // out of the notch's reach.
    bool keeps(Point p) const { return m_kept && m_kept->contains(p); }

private:
    // The outline that last held the pointer.
    std::optional<Rect> m_kept;
};

}  // namespace nimbril
