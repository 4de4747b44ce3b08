#include "app/platform/x11/xcb_connection.h"

#include <algorithm>

#include <unistd.h>

namespace nimbril {

Result<std::unique_ptr<XcbConnection>, X11Error> XcbConnection::open(const std::optional<std::string>& display) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display ? display->c_str() : nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return X11Error{"no connection to the display"};
    }
    auto it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && it.rem > 0; ++i) xcb_screen_next(&it);
    if (it.rem == 0) {
        xcb_disconnect(connection);
        return X11Error{"the display has no screen"};
    }
    return std::unique_ptr<XcbConnection>(new XcbConnection(connection, it.data->root, display));
}

XcbConnection::~XcbConnection() { xcb_disconnect(m_connection); }

xcb_atom_t XcbConnection::atom(const std::string& name) {
    if (auto found = m_atoms.find(name); found != m_atoms.end()) return found->second;
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
        nullptr));
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    if (reply) m_atoms.emplace(name, atom);
    return atom;
}

std::optional<std::vector<std::uint32_t>> XcbConnection::cardinals(xcb_window_t window, xcb_atom_t property,
                                                                   xcb_atom_t type) {
    if (property == XCB_ATOM_NONE) return std::nullopt;
    // 4096 values are more than any window list this reads.
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, 4096), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 32) return std::nullopt;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::vector<std::uint32_t>(values, values + count);
}

std::optional<std::uint32_t> XcbConnection::cardinal(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    const auto values = cardinals(window, property, type);
    if (!values || values->empty()) return std::nullopt;
    return values->front();
}

std::uint8_t XcbConnection::keycodeOf(std::uint32_t keysym) {
    xcb_connection_t* c = m_connection;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const std::uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    XcbReply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, first, static_cast<std::uint8_t>(count)), nullptr));
    if (!mapping) return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    // The unshifted or shifted symbol of a key; the first key that has it.
    for (int key = 0; key < count; ++key)
        for (int column = 0; column < std::min(perKey, 2); ++column)
            if (keysyms[key * perKey + column] == keysym) return static_cast<std::uint8_t>(first + key);
    return 0;
}

bool isOwnWindow(XcbConnection& connection, xcb_window_t window) {
    const auto pid = connection.cardinal(window, connection.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    return pid && *pid == static_cast<std::uint32_t>(::getpid());
}

}  // namespace nimbril
