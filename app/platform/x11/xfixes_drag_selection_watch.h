#pragma once
// The drag selection's owner changes, as XFixes reports them, over a connection of our own read
// whenever its socket has data.

#include "app/platform/x11/drag_selection_watch.h"
#include "app/platform/x11/xcb_connection.h"

#include <memory>

class QSocketNotifier;

namespace nimbril {

class XFixesDragSelectionWatch final : public DragSelectionWatch {
public:
    // Fails when the server lacks XFixes or refuses to report the selection's owners.
    static Result<std::unique_ptr<XFixesDragSelectionWatch>, X11Error> start(std::unique_ptr<XcbConnection> connection);
    ~XFixesDragSelectionWatch() override;

    std::int64_t changeCount() override;

private:
    XFixesDragSelectionWatch(std::unique_ptr<XcbConnection> connection, std::uint8_t firstEvent);
    void readEvents();

    std::unique_ptr<XcbConnection> m_connection;
    std::uint8_t m_firstEvent;
    std::int64_t m_count = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace nimbril
