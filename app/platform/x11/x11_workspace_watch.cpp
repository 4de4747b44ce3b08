#include "app/platform/x11/x11_workspace_watch.h"

#include <QSocketNotifier>

#include <algorithm>

namespace nimbril {

X11WorkspaceWatch::X11WorkspaceWatch(std::unique_ptr<XcbConnection> connection)
    : m_connection(std::move(connection)),
      m_currentDesktop(m_connection->atom("_NET_CURRENT_DESKTOP")),
      m_activeWindow(m_connection->atom("_NET_ACTIVE_WINDOW")) {
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection->get(), m_connection->root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection->get());
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection->get()), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
}

X11WorkspaceWatch::~X11WorkspaceWatch() = default;

void X11WorkspaceWatch::readEvents() {
    xcb_connection_t* c = m_connection->get();
    if (m_connection->hasError()) {
        m_notifier->setEnabled(false);
        return;
    }
    std::vector<xcb_atom_t> changed;
    std::vector<xcb_window_t> stacked;
    // Replies read while handling can queue more events that the socket no longer signals.
    bool fromSocket = true;
    for (;;) {
        while (XcbReply<xcb_generic_event_t> event{fromSocket ? xcb_poll_for_event(c) : xcb_poll_for_queued_event(c)}) {
            switch (event->response_type & 0x7f) {
                case XCB_PROPERTY_NOTIFY: {
                    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                    if (notify->window == m_connection->root()) changed.push_back(notify->atom);
                    break;
                }
                case XCB_MAP_NOTIFY:
                    stacked.push_back(reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window);
                    break;
                case XCB_CONFIGURE_NOTIFY:
                    stacked.push_back(reinterpret_cast<const xcb_configure_notify_event_t*>(event.get())->window);
                    break;
                default:
                    break;
            }
        }
        fromSocket = false;
        // Once for a burst; our own windows moving (or being raised) are no reason.
        if (std::any_of(stacked.begin(), stacked.end(),
                        [this](xcb_window_t window) { return !isOwnWindow(*m_connection, window); }))
            onRestacked();
        stacked.clear();
        if (changed.empty()) return;
        for (const auto atom : std::exchange(changed, {})) {
            if (atom == m_currentDesktop) {
                onDesktopChanged();
            } else if (atom == m_activeWindow) {
                const auto window = m_connection->cardinal(m_connection->root(), m_activeWindow, XCB_ATOM_WINDOW);
                onActivationChanged(window && *window != XCB_NONE && isOwnWindow(*m_connection, *window));
            }
        }
    }
}

}  // namespace nimbril
