#include "app/platform/x11/xdnd_proxy_window.h"

#include <QSocketNotifier>

#include <cstring>
#include <string_view>

namespace nimbril {
namespace {

constexpr std::uint32_t kXdndVersion = 5;

std::vector<std::string> uriLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Comments are allowed in a URI list.
        if (!line.empty() && line.front() != '#') lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

XdndProxyWindow::XdndProxyWindow(std::unique_ptr<XcbConnection> connection) : m_connection(std::move(connection)) {
    xcb_connection_t* c = m_connection->get();
    m_window = xcb_generate_id(c);
    // Placed by us, never by a window manager; property changes bring the source's list.
    const std::uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, m_connection->root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                      values);
    const std::uint32_t version = kXdndVersion;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_window, m_connection->atom("XdndAware"), XCB_ATOM_ATOM, 32, 1,
                        &version);
    xcb_flush(c);
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
}

XdndProxyWindow::~XdndProxyWindow() {
    xcb_destroy_window(m_connection->get(), m_window);
    xcb_flush(m_connection->get());
}

void XdndProxyWindow::show(const PixelRect& area, std::uint32_t above) {
    xcb_connection_t* c = m_connection->get();
    if (area.isEmpty()) return hide();
    const std::uint32_t geometry[] = {std::uint32_t(area.x), std::uint32_t(area.y), std::uint32_t(area.width),
                                      std::uint32_t(area.height)};
    xcb_configure_window(c, m_window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         geometry);
    if (!m_shown) xcb_map_window(c, m_window);
    // Under the window it serves, so a drag over that window's own shape still reaches it.
    if (above != XCB_NONE) {
        const std::uint32_t stacking[] = {above, XCB_STACK_MODE_BELOW};
        xcb_configure_window(c, m_window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, stacking);
    }
    xcb_flush(c);
    m_shown = true;
}

void XdndProxyWindow::hide() {
    if (!m_shown) return;
    xcb_unmap_window(m_connection->get(), m_window);
    xcb_flush(m_connection->get());
    m_shown = false;
}

void XdndProxyWindow::readEvents() {
    xcb_connection_t* c = m_connection->get();
    if (m_connection->hasError()) {
        m_notifier->setEnabled(false);
        return;
    }
    while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) handle(*event);
}

void XdndProxyWindow::reply(xcb_window_t source, const char* message, std::uint32_t l1) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = source;
    event.type = m_connection->atom(message);
    event.data.data32[0] = m_window;
    event.data.data32[1] = l1;
    xcb_send_event(m_connection->get(), 0, source, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(m_connection->get());
}

void XdndProxyWindow::handle(const xcb_generic_event_t& event) {
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_SELECTION_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        if (notify.requestor == m_window && notify.property != XCB_ATOM_NONE) readList();
        return;
    }
    if (type != XCB_CLIENT_MESSAGE) return;
    const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
    if (message.window != m_window || message.format != 32) return;
    const xcb_window_t source = message.data.data32[0];
    if (message.type == m_connection->atom("XdndEnter")) {
        m_source = source;
        m_asked = false;
        m_heard = false;
        m_items.clear();
    } else if (message.type == m_connection->atom("XdndPosition")) {
        if (source != m_source) {
            // A position without an enter still comes from a drag over us.
            m_source = source;
            m_asked = m_heard = false;
            m_items.clear();
        }
        const std::uint32_t at = message.data.data32[2];
        m_at = {int(std::int16_t(at >> 16)), int(std::int16_t(at & 0xffff))};
        // No drop here: the window above takes it once the drag is there.
        reply(source, "XdndStatus", 0);
        // Sent before the server had it unmapped: a hidden proxy hears no drag.
        if (!m_shown) return;
        if (!m_asked) {
            m_asked = true;
            const std::uint32_t time = message.data.data32[3];
            xcb_convert_selection(m_connection->get(), m_window, m_connection->atom("XdndSelection"),
                                  m_connection->atom("text/uri-list"), m_connection->atom("NIMBRIL_DRAG_LIST"),
                                  time ? time : XCB_CURRENT_TIME);
            xcb_flush(m_connection->get());
        }
        if (m_heard) onDragOver(m_at, m_items);
    } else if (message.type == m_connection->atom("XdndLeave")) {
        m_source = XCB_NONE;
        onDragLeave();
    } else if (message.type == m_connection->atom("XdndDrop")) {
        m_source = XCB_NONE;
        reply(source, "XdndFinished", 0);
        onDragLeave();
    }
}

void XdndProxyWindow::readList() {
    xcb_connection_t* c = m_connection->get();
    const xcb_atom_t property = m_connection->atom("NIMBRIL_DRAG_LIST");
    // A list of a few thousand addresses at most; a larger one is read as far as this goes.
    XcbReply<xcb_get_property_reply_t> list(
        xcb_get_property_reply(c, xcb_get_property(c, 1, m_window, property, XCB_ATOM_ANY, 0, 1 << 20), nullptr));
    if (!list || list->format != 8) return;
    const auto* data = static_cast<const char*>(xcb_get_property_value(list.get()));
    m_items = uriLines(std::string_view(data, std::size_t(xcb_get_property_value_length(list.get()))));
    m_heard = true;
    if (m_source != XCB_NONE) onDragOver(m_at, m_items);
}

std::unique_ptr<DragProxy> XdndProxyWindows::make() {
    auto opened = XcbConnection::open();
    if (!opened.ok()) return nullptr;
    return std::make_unique<XdndProxyWindow>(std::move(opened).value());
}

}  // namespace nimbril
