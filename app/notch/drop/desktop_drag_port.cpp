#include "app/notch/drop/desktop_drag_port.h"

namespace nimbril {

std::vector<std::string> DesktopDragPort::items() const {
    if (m_heardAt != m_watch.changeCount()) return {};
    return m_items;
}

void DesktopDragPort::heard(std::vector<std::string> items) {
    m_heardAt = m_watch.changeCount();
    m_items = std::move(items);
}

}  // namespace nimbril
