#include "app/platform/x11/x11_workspace_watch.h"

#include <QSocketNotifier>

#include <algorithm>

namespace nimbril {

X11WorkspaceWatch::X11WorkspaceWatch(std::unique_ptr<XcbConnection> connection)
    : m_connection(std::move(connection)),
      m_currentDesktop(m_connection->atom("_NET_CURRENT_DESKTOP")),
      m_activeWindow(m_connection->atom("_NET_ACTIVE_WINDOW")),
      m_windowState(m_connection->atom("_NET_WM_STATE")) {
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection->get(), m_connection->root(), XCB_CW_EVENT_MASK, &mask);
    if (const auto active = m_connection->cardinal(m_connection->root(), m_activeWindow, XCB_ATOM_WINDOW))
        watchActive(*active);
    xcb_flush(m_connection->get());
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection->get()), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
}

X11WorkspaceWatch::~X11WorkspaceWatch() = default;

void X11WorkspaceWatch::watchActive(xcb_window_t window) {
    if (window == m_watched) return;
    xcb_connection_t* c = m_connection->get();
    // Only this connection's interest changes; what other programs selected stays.
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    if (m_watched != XCB_NONE) xcb_change_window_attributes(c, m_watched, XCB_CW_EVENT_MASK, &none);
    m_watched = window == m_connection->root() ? XCB_NONE : window;
    const std::uint32_t properties = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // A window that is already gone refuses; it has no state to follow then.
    if (m_watched != XCB_NONE) xcb_change_window_attributes(c, m_watched, XCB_CW_EVENT_MASK, &properties);
}

bool X11WorkspaceWatch::activeIsOurs(xcb_window_t active) {
    if (active != XCB_NONE) return isOwnWindow(*m_connection, active);
    // A window manager makes no window active while the keyboard is on a window it does not
    // manage, as it is when a window of ours takes it: whoever has the keyboard is then active.
    xcb_connection_t* c = m_connection->get();
    const XcbReply<xcb_get_input_focus_reply_t> focus{xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)};
    return focus && focus->focus > XCB_INPUT_FOCUS_POINTER_ROOT && isOwnWindow(*m_connection, focus->focus);
}

void X11WorkspaceWatch::readEvents() {
    xcb_connection_t* c = m_connection->get();
    if (m_connection->hasError()) {
        m_notifier->setEnabled(false);
        return;
    }
    std::vector<xcb_atom_t> changed;
    std::vector<xcb_window_t> stacked;
    // Every window shown, hidden or configured, whoever placed it.
    std::vector<xcb_window_t> touched;
    bool stateChanged = false;
    // Replies read while handling can queue more events that the socket no longer signals.
    bool fromSocket = true;
    for (;;) {
        while (XcbReply<xcb_generic_event_t> event{fromSocket ? xcb_poll_for_event(c) : xcb_poll_for_queued_event(c)}) {
            switch (event->response_type & 0x7f) {
                case XCB_PROPERTY_NOTIFY: {
                    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                    if (notify->window == m_connection->root())
                        changed.push_back(notify->atom);
                    else if (notify->window == m_watched && notify->atom == m_windowState)
                        stateChanged = true;
                    break;
                }
                case XCB_MAP_NOTIFY: {
                    const auto* notify = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
                    if (!notify->override_redirect) stacked.push_back(notify->window);
                    touched.push_back(notify->window);
                    break;
                }
                case XCB_CONFIGURE_NOTIFY: {
                    const auto* notify = reinterpret_cast<const xcb_configure_notify_event_t*>(event.get());
                    if (!notify->override_redirect) stacked.push_back(notify->window);
                    touched.push_back(notify->window);
                    break;
                }
                case XCB_UNMAP_NOTIFY:
                    touched.push_back(reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get())->window);
                    break;
                default:
                    break;
            }
        }
        fromSocket = false;
        // Once for a burst; our own windows moving (or being raised) are no reason.
        if (std::any_of(stacked.begin(), stacked.end(),
                        [this](xcb_window_t window) { return !isOwnWindow(*m_connection, window); }))
            onRestack();
        stacked.clear();
        if (std::any_of(touched.begin(), touched.end(),
                        [this](xcb_window_t window) { return !isOwnWindow(*m_connection, window); }))
            onWindowsChange();
        touched.clear();
        if (std::exchange(stateChanged, false)) onActiveWindowStateChange();
        if (changed.empty()) return;
        for (const auto atom : std::exchange(changed, {})) {
            if (atom == m_currentDesktop) {
                onDesktopChange();
            } else if (atom == m_activeWindow) {
                const auto window = m_connection->cardinal(m_connection->root(), m_activeWindow, XCB_ATOM_WINDOW);
                watchActive(window.value_or(XCB_NONE));
                xcb_flush(m_connection->get());
                onActivationChange(activeIsOurs(window.value_or(XCB_NONE)));
            }
        }
    }
}

}  // namespace nimbril
