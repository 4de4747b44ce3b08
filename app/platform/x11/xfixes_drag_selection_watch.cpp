#include "app/platform/x11/xfixes_drag_selection_watch.h"

#include <QSocketNotifier>

#include <xcb/xfixes.h>

namespace nimbril {

Result<std::unique_ptr<XFixesDragSelectionWatch>, X11Error> XFixesDragSelectionWatch::start(
    std::unique_ptr<XcbConnection> connection) {
    xcb_connection_t* c = connection->get();
    const auto* extension = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!extension || !extension->present) return X11Error{"the server has no XFixes extension"};
    // The server answers XFixes requests only after the client has told the version it speaks.
    XcbReply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 1, 0), nullptr));
    if (!version) return X11Error{"the server did not answer for XFixes"};
    const xcb_atom_t selection = connection->atom("XdndSelection");
    if (selection == XCB_ATOM_NONE) return X11Error{"the server did not name the drag selection"};
    auto cookie = xcb_xfixes_select_selection_input_checked(c, connection->root(), selection,
                                                            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    if (XcbReply<xcb_generic_error_t> error{xcb_request_check(c, cookie)})
        return X11Error{"the server refused to report the drag selection's owners"};
    return std::unique_ptr<XFixesDragSelectionWatch>(
        new XFixesDragSelectionWatch(std::move(connection), extension->first_event));
}

XFixesDragSelectionWatch::XFixesDragSelectionWatch(std::unique_ptr<XcbConnection> connection, std::uint8_t firstEvent)
    : m_connection(std::move(connection)), m_firstEvent(firstEvent) {
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection->get()), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    readEvents();
}

XFixesDragSelectionWatch::~XFixesDragSelectionWatch() = default;

std::int64_t XFixesDragSelectionWatch::changeCount() {
    // The source took the selection before it told any window of the drag; its event may still
    // wait in the socket when the window's first drag message is handled.
    readEvents();
    return m_count;
}

void XFixesDragSelectionWatch::readEvents() {
    xcb_connection_t* c = m_connection->get();
    if (m_connection->hasError()) {
        m_notifier->setEnabled(false);
        return;
    }
    int began = 0;
    while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
        if ((event->response_type & 0x7f) != m_firstEvent + XCB_XFIXES_SELECTION_NOTIFY) continue;
        const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event.get());
        // A source giving the selection up ends nothing that the button's release does not.
        if (notify->subtype != XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER || notify->owner == XCB_NONE) continue;
        ++m_count;
        ++began;
    }
    // Told after the count is current, so a listener reading it sees every drag counted.
    for (; began > 0; --began) onDragBegin();
}

}  // namespace nimbril
