#include "app/platform/x11/randr_screen_reader.h"

#include "app/platform/x11/screen_rules.h"

#include <xcb/randr.h>
#include <xcb/xinerama.h>

namespace nimbril {

std::vector<X11Screen> RandrScreenReader::readScreens() {
    auto screens = monitors();
    if (auto joined = xineramaScreens(); joined.size() > screens.size()) screens = std::move(joined);
    if (screens.empty()) screens = rootScreen();
    screens = withoutMirrors(std::move(screens));
    const auto area = desktopWorkArea();
    for (auto& screen : screens) screen.workArea = workAreaWithin(screen.frame, area);
    return screens;
}

std::vector<X11Screen> RandrScreenReader::monitors() {
    xcb_connection_t* c = m_connection.get();
    const auto* extension = xcb_get_extension_data(c, &xcb_randr_id);
    if (!extension || !extension->present) return {};
    XcbReply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    if (!version || version->major_version < 1 || (version->major_version == 1 && version->minor_version < 5))
        return {};
    XcbReply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, m_connection.root(), 1), nullptr));
    if (!reply) return {};

    std::vector<X11Screen> screens;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        const auto* monitor = it.data;
        if (monitor->width == 0 || monitor->height == 0) continue;
        X11Screen screen;
        screen.frame = {monitor->x, monitor->y, monitor->width, monitor->height};
        if (xcb_randr_monitor_info_outputs_length(monitor) > 0) {
            const auto output = xcb_randr_monitor_info_outputs(monitor)[0];
            screen.id = output;
            screen.name = outputName(output);
        } else {
            screen.id = virtualMonitorId(monitor->name);
        }
        screen.builtIn = isBuiltInOutput(screen.name);
        if (screen.id == 0) continue;
        // The primary monitor first, where the person chose one.
        if (monitor->primary)
            screens.insert(screens.begin(), std::move(screen));
        else
            screens.push_back(std::move(screen));
    }
    return screens;
}

std::string RandrScreenReader::outputName(std::uint32_t output) {
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_randr_get_output_info_reply_t> info(
        xcb_randr_get_output_info_reply(c, xcb_randr_get_output_info(c, output, XCB_CURRENT_TIME), nullptr));
    if (!info) return {};
    return {reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
            static_cast<std::size_t>(xcb_randr_get_output_info_name_length(info.get()))};
}

std::vector<X11Screen> RandrScreenReader::xineramaScreens() {
    xcb_connection_t* c = m_connection.get();
    const auto* extension = xcb_get_extension_data(c, &xcb_xinerama_id);
    if (!extension || !extension->present) return {};
    XcbReply<xcb_xinerama_is_active_reply_t> active(
        xcb_xinerama_is_active_reply(c, xcb_xinerama_is_active(c), nullptr));
    if (!active || !active->state) return {};
    XcbReply<xcb_xinerama_query_screens_reply_t> reply(
        xcb_xinerama_query_screens_reply(c, xcb_xinerama_query_screens(c), nullptr));
    if (!reply) return {};
    const auto* infos = xcb_xinerama_query_screens_screen_info(reply.get());
    const int count = xcb_xinerama_query_screens_screen_info_length(reply.get());
    std::vector<X11Screen> screens;
    for (int i = 0; i < count; ++i) {
        X11Screen screen;
        screen.id = xineramaScreenId(static_cast<std::size_t>(i));
        screen.frame = {infos[i].x_org, infos[i].y_org, infos[i].width, infos[i].height};
        screens.push_back(screen);
    }
    return screens;
}

std::vector<X11Screen> RandrScreenReader::rootScreen() {
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, m_connection.root()), nullptr));
    if (!geometry) return {};
    X11Screen screen;
    screen.id = xineramaScreenId(0);
    screen.frame = {0, 0, geometry->width, geometry->height};
    return {screen};
}

std::optional<PixelRect> RandrScreenReader::desktopWorkArea() {
    const auto areas = m_connection.cardinals(m_connection.root(), m_connection.atom("_NET_WORKAREA"));
    if (!areas || areas->size() < 4) return std::nullopt;
    const std::size_t desktop =
        m_connection.cardinal(m_connection.root(), m_connection.atom("_NET_CURRENT_DESKTOP")).value_or(0);
    const std::size_t at = (desktop + 1) * 4 <= areas->size() ? desktop * 4 : 0;
    const auto& a = *areas;
    // Values beyond the int range are nonsense from the property: ignore them.
    for (std::size_t i = at; i < at + 4; ++i)
        if (a[i] > 0x7FFFFFFFu) return std::nullopt;
    return PixelRect{static_cast<int>(a[at]), static_cast<int>(a[at + 1]), static_cast<int>(a[at + 2]),
                     static_cast<int>(a[at + 3])};
}

}  // namespace nimbril
