#pragma once

#include "app/notch/drop/drag_pasteboard.h"
#include "app/platform/x11/drag_selection_watch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nimbril {

// The drag pasteboard of an X11 desktop: the change count counts the drags begun anywhere (each
// takes the drag selection anew); the items are the address list a drag told one of our
// windows, which XDND tells only the window under the pointer. Items heard during an earlier
// drag are not this drag's.
class DesktopDragPort final : public DragPasteboardPort {
public:
    explicit DesktopDragPort(DragSelectionWatch& watch) : m_watch(watch) {}

    std::int64_t changeCount() const override { return m_watch.changeCount(); }
    std::vector<std::string> items() const override;
    // A drag over one of our windows carries these lines.
    void heard(std::vector<std::string> items);

private:
    DragSelectionWatch& m_watch;
    std::int64_t m_heardAt = -1;
    std::vector<std::string> m_items;
};

}  // namespace nimbril
