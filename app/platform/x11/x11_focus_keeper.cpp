#include "app/platform/x11/x11_focus_keeper.h"

namespace nimbril {

void X11FocusKeeper::remember() {
    xcb_connection_t* c = m_connection.get();
    std::optional<FocusCandidate> active;
    if (const auto window =
            m_connection.cardinal(m_connection.root(), m_connection.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
        window && *window != XCB_NONE)
        active = FocusCandidate{*window, isOwnWindow(m_connection, *window)};
    std::optional<FocusCandidate> focused;
    if (XcbReply<xcb_get_input_focus_reply_t> reply{xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)};
        reply && reply->focus > XCB_INPUT_FOCUS_POINTER_ROOT)
        focused = FocusCandidate{reply->focus, isOwnWindow(m_connection, reply->focus)};
    m_memory.offer(active, focused);
}

void X11FocusKeeper::take(std::uint32_t window) {
    remember();
    // The current time, not an event's: a stale time would let the server ignore the request.
    xcb_set_input_focus(m_connection.get(), XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_flush(m_connection.get());
}

void X11FocusKeeper::handBack() {
    const auto window = m_memory.take();
    if (!window) return;
    xcb_connection_t* c = m_connection.get();
    if (hasWindowManager()) {
        // Source 2: a pager's request, which window managers honour without focus-stealing checks.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = *window;
        message.type = m_connection.atom("_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 2;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, m_connection.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    } else {
        // A window that was closed or unmapped meanwhile refuses; the keyboard then stays put.
        XcbReply<xcb_generic_error_t> error{xcb_request_check(
            c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, *window, XCB_CURRENT_TIME))};
    }
    xcb_flush(c);
}

bool X11FocusKeeper::hasWindowManager() {
    const auto check =
        m_connection.cardinal(m_connection.root(), m_connection.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (!check || *check == XCB_NONE) return false;
    // A stale hint of a window manager that has gone: its check window no longer carries it.
    const auto self = m_connection.cardinal(*check, m_connection.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    return self && *self == *check;
}

}  // namespace nimbril
