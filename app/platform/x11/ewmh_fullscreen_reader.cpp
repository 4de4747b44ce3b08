#include "app/platform/x11/ewmh_fullscreen_reader.h"

#include <algorithm>

namespace nimbril {

std::set<std::uint32_t> EwmhFullscreenReader::fullScreenScreens(const std::vector<X11Screen>& screens) {
    std::vector<TopLevelWindow> windows;
    for (const auto window : candidates())
        if (auto described = describe(window)) windows.push_back(*described);
    const auto desktop =
        m_connection.cardinal(m_connection.root(), m_connection.atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    return coveredScreens(windows, desktop, screens);
}

std::vector<xcb_window_t> EwmhFullscreenReader::candidates() {
    if (auto clients =
            m_connection.cardinals(m_connection.root(), m_connection.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW))
        return {clients->begin(), clients->end()};
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, m_connection.root()), nullptr));
    if (!tree) return {};
    const auto* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

std::optional<TopLevelWindow> EwmhFullscreenReader::describe(xcb_window_t window) {
    xcb_connection_t* c = m_connection.get();
    // The state first: most windows are not full screen and need nothing more.
    const auto states = m_connection.cardinals(window, m_connection.atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    const xcb_atom_t fullScreen = m_connection.atom("_NET_WM_STATE_FULLSCREEN");
    if (!states || std::find(states->begin(), states->end(), fullScreen) == states->end()) return std::nullopt;

    // Minimised windows and those on hidden desktops are unmapped by the window manager.
    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
    XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry) return std::nullopt;
    XcbReply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, m_connection.root(), 0, 0), nullptr));
    if (!origin) return std::nullopt;

    TopLevelWindow described;
    described.frame = {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
    described.fullScreen = true;
    described.desktop = m_connection.cardinal(window, m_connection.atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL);
    return described;
}

}  // namespace nimbril
