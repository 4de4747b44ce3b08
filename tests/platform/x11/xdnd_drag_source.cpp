#include "tests/platform/x11/xdnd_drag_source.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>

namespace nimbril::testing {

namespace {
constexpr std::uint32_t kVersion = 5;
}  // namespace

XdndDragSource::XdndDragSource(const std::string& display, std::vector<std::string> uris) : m_uris(std::move(uris)) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_window = xcb_generate_id(m_connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const std::uint32_t version = kVersion;
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, atom("XdndAware"), XCB_ATOM_ATOM, 32, 1,
                        &version);
    xcb_flush(m_connection);
    m_thread = std::thread([this] { run(); });
}

XdndDragSource::~XdndDragSource() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_connection) xcb_disconnect(m_connection);
}

xcb_atom_t XdndDragSource::atom(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

void XdndDragSource::post(std::function<void()> command) {
    const std::lock_guard lock(m_mutex);
    m_commands.push_back(std::move(command));
}

void XdndDragSource::begin() {
    post([this] {
        xcb_set_selection_owner(m_connection, m_window, atom("XdndSelection"), XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    });
}

void XdndDragSource::moveTo(int x, int y) {
    post([this, x, y] {
        const xcb_window_t under = awareWindowAt(x, y);
        const xcb_window_t before = m_target.load();
        if (under != before) {
            if (before) send(before, "XdndLeave", 0, 0, 0, 0);
            m_accepted = false;
            if (under) send(under, "XdndEnter", kVersion << 24, atom("text/uri-list"), 0, 0);
            m_target = under;
        }
        if (under)
            send(under, "XdndPosition", 0, (std::uint32_t(x) << 16) | std::uint32_t(y & 0xffff), XCB_CURRENT_TIME,
                 atom("XdndActionCopy"));
    });
}

void XdndDragSource::grabPointer() {
    post([this] {
        const std::uint16_t events = XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_BUTTON_RELEASE;
        xcb_grab_pointer_reply_t* reply =
            xcb_grab_pointer_reply(m_connection,
                                   xcb_grab_pointer(m_connection, 0, m_root, events, XCB_GRAB_MODE_ASYNC,
                                                    XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                                   nullptr);
        m_grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
    });
}

void XdndDragSource::ungrabPointer() {
    post([this] {
        xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        m_grabbed = false;
    });
}

xcb_window_t XdndDragSource::awareAt(int x, int y) {
    auto found = std::make_shared<std::promise<xcb_window_t>>();
    std::future<xcb_window_t> answer = found->get_future();
    post([this, x, y, found] { found->set_value(awareWindowAt(x, y)); });
    return answer.get();
}

void XdndDragSource::drop() {
    post([this] {
        if (const xcb_window_t target = m_target.load()) send(target, "XdndDrop", 0, XCB_CURRENT_TIME, 0, 0);
    });
}

// The top-level window at the point that says it takes drags; Xvfb has no window manager, so
// the root's children are the applications' windows.
xcb_window_t XdndDragSource::awareWindowAt(int x, int y) {
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, m_root, m_root, std::int16_t(x), std::int16_t(y)),
        nullptr);
    const xcb_window_t child = reply ? reply->child : 0;
    std::free(reply);
    if (!child || child == m_window) return 0;
    xcb_get_property_reply_t* aware = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, child, atom("XdndAware"), XCB_ATOM_ATOM, 0, 1), nullptr);
    const bool isAware = aware && xcb_get_property_value_length(aware) > 0;
    std::free(aware);
    return isAware ? child : 0;
}

void XdndDragSource::send(xcb_window_t to, const char* message, std::uint32_t l1, std::uint32_t l2, std::uint32_t l3,
                          std::uint32_t l4) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = to;
    event.type = atom(message);
    event.data.data32[0] = m_window;
    event.data.data32[1] = l1;
    event.data.data32[2] = l2;
    event.data.data32[3] = l3;
    event.data.data32[4] = l4;
    xcb_send_event(m_connection, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(m_connection);
}

void XdndDragSource::handle(xcb_generic_event_t* event) {
    switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == atom("XdndStatus")) m_accepted = (message->data.data32[1] & 1) != 0;
            if (message->type == atom("XdndFinished")) m_finished = true;
            break;
        }
        case XCB_SELECTION_REQUEST: {
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
            ++m_requests;
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = XCB_ATOM_NONE;
            const xcb_atom_t property = request->property ? request->property : request->target;
            if (request->target == atom("text/uri-list")) {
                std::string list;
                for (const std::string& uri : m_uris) list += uri + "\r\n";
                xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request->requestor, property, request->target,
                                    8, std::uint32_t(list.size()), list.data());
                notify.property = property;
            } else if (request->target == atom("TARGETS")) {
                const xcb_atom_t targets[] = {atom("TARGETS"), atom("text/uri-list")};
                xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM,
                                    32, 2, targets);
                notify.property = property;
            }
            xcb_send_event(m_connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&notify));
            xcb_flush(m_connection);
            break;
        }
        default:
            break;
    }
}

void XdndDragSource::run() {
    while (!m_stop) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            handle(event);
            std::free(event);
        }
        std::deque<std::function<void()>> commands;
        {
            const std::lock_guard lock(m_mutex);
            commands.swap(m_commands);
        }
        for (auto& command : commands) command();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace nimbril::testing
