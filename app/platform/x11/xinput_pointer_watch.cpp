#include "app/platform/x11/xinput_pointer_watch.h"

#include <QSocketNotifier>

#include <xcb/xinput.h>

#include <vector>

namespace nimbril {

namespace {

struct RawEvent {
    bool motion = false;
    int button = 0;
    bool pressed = false;
};

}  // namespace

Result<std::unique_ptr<XInputPointerWatch>, X11Error> XInputPointerWatch::start(
    std::unique_ptr<XcbConnection> connection) {
    xcb_connection_t* c = connection->get();
    const auto* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present) return X11Error{"the server has no XInput extension"};
    XcbReply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr));
    if (!version || version->major_version < 2) return X11Error{"the server has no XInput 2"};

    // Every device: servers differ in whether the master device repeats its slaves' raw events,
    // so the copies are told apart below.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL, 1},
                XCB_INPUT_XI_EVENT_MASK_RAW_MOTION | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS |
                    XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
    auto cookie = xcb_input_xi_select_events_checked(c, connection->root(), 1, &selection.head);
    if (XcbReply<xcb_generic_error_t> error{xcb_request_check(c, cookie)})
        return X11Error{"the server refused raw pointer events"};
    return std::unique_ptr<XInputPointerWatch>(new XInputPointerWatch(std::move(connection), extension->major_opcode));
}

XInputPointerWatch::XInputPointerWatch(std::unique_ptr<XcbConnection> connection, std::uint8_t opcode)
    : m_connection(std::move(connection)), m_opcode(opcode) {
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection->get()), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    // Events may already wait in xcb's queue, read along with the replies above.
    readEvents();
}

XInputPointerWatch::~XInputPointerWatch() = default;

std::optional<PixelPoint> XInputPointerWatch::location() {
    xcb_connection_t* c = m_connection->get();
    XcbReply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, m_connection->root()), nullptr));
    if (!reply) return std::nullopt;
    return PixelPoint{reply->root_x, reply->root_y};
}

void XInputPointerWatch::catchUp() {
    // A round trip: once its answer is in, every event sent before it has arrived too.
    xcb_connection_t* c = m_connection->get();
    XcbReply<xcb_get_input_focus_reply_t> reply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    readEvents();
}

void XInputPointerWatch::readEvents() {
    xcb_connection_t* c = m_connection->get();
    if (m_connection->hasError()) {
        m_notifier->setEnabled(false);
        return;
    }
    // Replies read while handling a batch can bring more events into xcb's queue, where the socket
    // no longer signals them: keep going until the queue is empty.
    bool fromSocket = true;
    for (;;) {
        std::vector<RawEvent> batch;
        while (XcbReply<xcb_generic_event_t> event{fromSocket ? xcb_poll_for_event(c) : xcb_poll_for_queued_event(c)}) {
            if ((event->response_type & 0x7f) != XCB_GE_GENERIC) continue;
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event.get());
            if (generic->extension != m_opcode) continue;
            const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event.get());
            // A master's copy of a device's event: the device's own has been or will be seen.
            if (raw->deviceid != raw->sourceid) continue;
            switch (generic->event_type) {
                case XCB_INPUT_RAW_MOTION:
                    // Several moves read together are one evaluation of where the pointer is now.
                    if (batch.empty() || !batch.back().motion) batch.push_back({true, 0, false});
                    break;
                case XCB_INPUT_RAW_BUTTON_PRESS:
                    batch.push_back({false, static_cast<int>(raw->detail), true});
                    break;
                case XCB_INPUT_RAW_BUTTON_RELEASE:
                    batch.push_back({false, static_cast<int>(raw->detail), false});
                    break;
                default:
                    break;
            }
        }
        fromSocket = false;
        if (batch.empty()) return;
        for (const auto& event : batch) {
            const auto where = location();
            if (!where) continue;
            if (event.motion) {
                if (m_moves.accept(*where)) onMove(*where);
            } else {
                onButton({event.button, event.pressed, *where});
            }
        }
    }
}

}  // namespace nimbril
