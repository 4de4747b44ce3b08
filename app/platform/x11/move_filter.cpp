#include "app/platform/x11/move_filter.h"

namespace nimbril {

bool MoveFilter::accept(PixelPoint location) {
    if (m_last == location) return false;
    m_last = location;
    return true;
}

}  // namespace nimbril
