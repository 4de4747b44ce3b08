#include "app/platform/x11/x11_stacking.h"

#include "app/platform/x11/qt_xcb_connection.h"
#include "app/platform/x11/stacking_rules.h"
#include "app/platform/x11/xcb_connection.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include <utility>
#include <vector>

namespace nimbril {
namespace {

// The root's children, bottom to top, each with what the rule reads; every request is sent
// before the first reply is waited for.
std::vector<StackedWindow> stackedWindows(xcb_connection_t* c, xcb_window_t root) {
    XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    std::vector<std::pair<xcb_get_window_attributes_cookie_t, xcb_get_geometry_cookie_t>> cookies;
    cookies.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        cookies.emplace_back(xcb_get_window_attributes(c, children[i]), xcb_get_geometry(c, children[i]));
    std::vector<StackedWindow> windows;
    windows.reserve(cookies.size());
    for (int i = 0; i < count; ++i) {
        XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, cookies[static_cast<std::size_t>(i)].first, nullptr));
        XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, cookies[static_cast<std::size_t>(i)].second, nullptr));
        if (!attributes || !geometry) continue;
        // What the window covers on the screen: its border goes round the size it is given.
        const int border = 2 * geometry->border_width;
        windows.push_back({children[i],
                           attributes->override_redirect != 0,
                           attributes->map_state == XCB_MAP_STATE_VIEWABLE,
                           {geometry->x, geometry->y, geometry->width + border, geometry->height + border}});
    }
    return windows;
}

// Every window of this process the server knows of.
std::vector<std::uint32_t> ownWindows() {
    std::vector<std::uint32_t> ids;
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle()) ids.push_back(static_cast<std::uint32_t>(window->winId()));
    return ids;
}

// The root and every screen, in the server's pixels.
std::vector<PixelRect> screenAreas(const xcb_screen_t& root) {
    std::vector<PixelRect> areas{{0, 0, root.width_in_pixels, root.height_in_pixels}};
    for (const QScreen* screen : QGuiApplication::screens()) {
        const double ratio = screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
        const QRect g = screen->geometry();
        const auto pixels = [ratio](int value) { return static_cast<int>(std::lround(value * ratio)); };
        areas.push_back({pixels(g.x()), pixels(g.y()), pixels(g.width()), pixels(g.height())});
    }
    return areas;
}

std::optional<std::uint32_t> screenCover(xcb_connection_t* c, const xcb_screen_t& screen) {
    return lowestScreenCover(stackedWindows(c, screen.root), ownWindows(), screenAreas(screen));
}

}  // namespace

bool raiseBelowScreenCovers(QWindow& window) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) {
        window.raise();
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    const auto ours = static_cast<xcb_window_t>(window.winId());
    const auto cover = screenCover(c, *screen);
    if (cover) {
        const std::uint32_t values[] = {*cover, XCB_STACK_MODE_BELOW};
        xcb_configure_window(c, ours, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    } else {
        const std::uint32_t values[] = {XCB_STACK_MODE_ABOVE};
        xcb_configure_window(c, ours, XCB_CONFIG_WINDOW_STACK_MODE, values);
    }
    xcb_flush(c);
    return cover.has_value();
}

bool screenIsCovered() {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen && screenCover(c, *screen).has_value();
}

std::vector<StackedWindow> othersWindows() {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return {};
    std::vector<StackedWindow> windows = stackedWindows(c, screen->root);
    const std::vector<std::uint32_t> own = ownWindows();
    std::erase_if(windows, [&own](const StackedWindow& window) {
        return std::find(own.begin(), own.end(), window.id) != own.end();
    });
    return windows;
}

bool riseAboveCoveringWindows(QWindow& window) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c || !window.isVisible()) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    const auto ours = static_cast<xcb_window_t>(window.winId());
    XcbReply<xcb_get_geometry_reply_t> own(xcb_get_geometry_reply(c, xcb_get_geometry(c, ours), nullptr));
    if (!own) return false;
    const PixelRect frame{own->x, own->y, own->width, own->height};
    const auto sibling = windowToRiseAbove(stackedWindows(c, screen->root), ours, frame);
    if (!sibling) return false;
    const std::uint32_t values[] = {*sibling, XCB_STACK_MODE_ABOVE};
    xcb_configure_window(c, ours, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(c);
    return true;
}

bool keepTogetherAboveCoveringWindows(const std::vector<QWindow*>& bottomToTop, const QWindow& anchor) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    std::vector<std::uint32_t> group;
    for (const QWindow* window : bottomToTop) {
        if (!window || !window->isVisible()) return false;
        group.push_back(static_cast<std::uint32_t>(window->winId()));
    }
    const auto anchored = std::find(bottomToTop.begin(), bottomToTop.end(), &anchor);
    if (anchored == bottomToTop.end()) return false;
    const auto restack = [c](std::uint32_t window, std::uint32_t sibling, std::uint32_t mode) {
        const std::uint32_t values[] = {sibling, mode};
        xcb_configure_window(c, window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    };
    const std::vector<StackedWindow> stack = stackedWindows(c, screen->root);
    const auto sibling = windowToRiseAboveTogether(stack, group);
    if (!sibling && keptTogether(stack, group)) return false;
    if (sibling) {
        std::uint32_t below = *sibling;
        for (const std::uint32_t window : group) restack(window, std::exchange(below, window), XCB_STACK_MODE_ABOVE);
    } else {
        const auto at = static_cast<std::size_t>(anchored - bottomToTop.begin());
        for (std::size_t i = at; i-- > 0;) restack(group[i], group[i + 1], XCB_STACK_MODE_BELOW);
        for (std::size_t i = at + 1; i < group.size(); ++i) restack(group[i], group[i - 1], XCB_STACK_MODE_ABOVE);
    }
    xcb_flush(c);
    return sibling.has_value();
}

bool windowUnder(const QWindow& window, const PixelRect& area, const std::vector<const QWindow*>& ignored) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    std::vector<std::uint32_t> left;
    for (const QWindow* out : ignored)
        if (out && out->handle()) left.push_back(static_cast<std::uint32_t>(out->winId()));
    const auto ours = window.handle() ? static_cast<std::uint32_t>(window.winId()) : 0;
    return windowBeneath(stackedWindows(c, screen->root), ours, area, left, screenAreas(*screen));
}

}  // namespace nimbril
