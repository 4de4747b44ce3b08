#include "app/notch/held_outline.h"

namespace nimbril {

bool HeldOutline::holds(const Rect& outline, Point p) {
    if (outline.contains(p)) {
        m_kept = outline;
        return true;
    }
    if (keeps(p)) return true;
    m_kept.reset();
    return false;
}

}  // namespace nimbril
