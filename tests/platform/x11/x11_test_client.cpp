#include "tests/platform/x11/x11_test_client.h"

#include <sys/uio.h>
#include <xcb/randr.h>
#include <xcb/shape.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace nimbril::testing {

X11TestClient::X11TestClient(const std::string& display) : m_display(display) {
    auto opened = XcbConnection::open(display);
    if (opened.ok()) m_connection = std::move(opened.value());
}

xcb_window_t X11TestClient::makeWindow(const PixelRect& frame, std::uint32_t background, bool overrideRedirect) {
    xcb_connection_t* c = m_connection->get();
    const xcb_window_t window = xcb_generate_id(c);
    // In the order of their mask bits: background, override-redirect, events.
    const std::uint32_t values[] = {background, overrideRedirect ? 1u : 0u, XCB_EVENT_MASK_BUTTON_PRESS};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, m_connection->root(), static_cast<std::int16_t>(frame.x),
                      static_cast<std::int16_t>(frame.y), static_cast<std::uint16_t>(frame.width),
                      static_cast<std::uint16_t>(frame.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    sync();
    return window;
}

void X11TestClient::setRootBackground(std::uint32_t colour) {
    xcb_connection_t* c = m_connection->get();
    xcb_change_window_attributes(c, m_connection->root(), XCB_CW_BACK_PIXEL, &colour);
    xcb_clear_area(c, 0, m_connection->root(), 0, 0, 0, 0);
    sync();
}

void X11TestClient::raise(xcb_window_t window) {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(m_connection->get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    sync();
}

std::vector<xcb_window_t> X11TestClient::stackingOrder() {
    xcb_connection_t* c = m_connection->get();
    XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, m_connection->root()), nullptr));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

void X11TestClient::watchRoot() {
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection->get(), m_connection->root(), XCB_CW_EVENT_MASK, &mask);
    sync();
    readEvents();
}

void X11TestClient::watchRestacks() {
    watchRoot();
    m_restacked.clear();
}

void X11TestClient::watchWindowsMade() {
    watchRoot();
    m_made = 0;
}

int X11TestClient::windowsMade() {
    readEvents();
    return m_made;
}

int X11TestClient::restacksOf(xcb_window_t window) {
    readEvents();
    return static_cast<int>(std::count(m_restacked.begin(), m_restacked.end(), window));
}

void X11TestClient::readEvents() {
    while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection->get())}) {
        switch (event->response_type & 0x7f) {
            case XCB_BUTTON_PRESS: {
                const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(event.get());
                m_presses.push_back({press->event, {press->event_x, press->event_y}});
                break;
            }
            case XCB_CONFIGURE_NOTIFY:
                m_restacked.push_back(reinterpret_cast<const xcb_configure_notify_event_t*>(event.get())->window);
                break;
            case XCB_CREATE_NOTIFY:
                ++m_made;
                break;
            default:
                break;
        }
    }
}

void X11TestClient::map(xcb_window_t window) {
    xcb_map_window(m_connection->get(), window);
    sync();
}

void X11TestClient::unmap(xcb_window_t window) {
    xcb_unmap_window(m_connection->get(), window);
    sync();
}

void X11TestClient::setProperty(xcb_window_t window, const std::string& name, xcb_atom_t type,
                                const std::vector<std::uint32_t>& values) {
    xcb_change_property(m_connection->get(), XCB_PROP_MODE_REPLACE, window, m_connection->atom(name), type, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
    sync();
}

void X11TestClient::setFullScreen(xcb_window_t window) {
    setProperty(window, "_NET_WM_STATE", XCB_ATOM_ATOM, {m_connection->atom("_NET_WM_STATE_FULLSCREEN")});
}

std::uint32_t X11TestClient::firstOutput() {
    xcb_connection_t* c = m_connection->get();
    XcbReply<xcb_randr_get_screen_resources_current_reply_t> resources(xcb_randr_get_screen_resources_current_reply(
        c, xcb_randr_get_screen_resources_current(c, m_connection->root()), nullptr));
    if (!resources || xcb_randr_get_screen_resources_current_outputs_length(resources.get()) == 0) return 0;
    return xcb_randr_get_screen_resources_current_outputs(resources.get())[0];
}

void X11TestClient::deleteMonitor(const std::string& name) {
    xcb_connection_t* c = m_connection->get();
    // A name the server does not know is refused; that refusal is the "nothing" asked for.
    XcbReply<xcb_generic_error_t> refused(
        xcb_request_check(c, xcb_randr_delete_monitor_checked(c, m_connection->root(), m_connection->atom(name))));
}

void X11TestClient::setMonitor(const std::string& name, const PixelRect& frame,
                               const std::vector<std::uint32_t>& outputs, bool primary) {
    xcb_connection_t* c = m_connection->get();
    XcbReply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    xcb_randr_monitor_info_t monitor{};
    monitor.name = m_connection->atom(name);
    monitor.primary = primary;
    monitor.nOutput = static_cast<std::uint16_t>(outputs.size());
    monitor.x = static_cast<std::int16_t>(frame.x);
    monitor.y = static_cast<std::int16_t>(frame.y);
    monitor.width = static_cast<std::uint16_t>(frame.width);
    monitor.height = static_cast<std::uint16_t>(frame.height);
    monitor.width_in_millimeters = static_cast<std::uint32_t>(frame.width / 4);
    monitor.height_in_millimeters = static_cast<std::uint32_t>(frame.height / 4);
    // The outputs follow the fixed part. Sent by hand: libxcb's own SetMonitor miscounts the length.
    std::vector<std::uint8_t> info(sizeof monitor + 4 * outputs.size());
    std::memcpy(info.data(), &monitor, sizeof monitor);
    if (!outputs.empty()) std::memcpy(info.data() + sizeof monitor, outputs.data(), 4 * outputs.size());
    struct {
        std::uint8_t major;
        std::uint8_t minor;
        std::uint16_t length;
        xcb_window_t window;
    } head{0, 0, 0, m_connection->root()};
    iovec parts[4] = {{}, {}, {&head, sizeof head}, {info.data(), info.size()}};
    xcb_protocol_request_t request{2, &xcb_randr_id, XCB_RANDR_SET_MONITOR, 1};
    xcb_send_request(c, 0, parts + 2, &request);
    sync();
}

bool X11TestClient::setScreenSize(int width, int height) {
    xcb_connection_t* c = m_connection->get();
    const xcb_window_t root = m_connection->root();
    XcbReply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    XcbReply<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(c, xcb_randr_get_screen_resources_current(c, root), nullptr));
    if (!version || !resources || xcb_randr_get_screen_resources_current_outputs_length(resources.get()) == 0 ||
        xcb_randr_get_screen_resources_current_crtcs_length(resources.get()) == 0)
        return false;
    xcb_randr_output_t output = xcb_randr_get_screen_resources_current_outputs(resources.get())[0];
    const xcb_randr_crtc_t crtc = xcb_randr_get_screen_resources_current_crtcs(resources.get())[0];
    // A mode of that size the server knows, or one made as `xrandr --newmode` and `--addmode` do.
    xcb_randr_mode_t mode = XCB_NONE;
    const xcb_randr_mode_info_t* modes = xcb_randr_get_screen_resources_current_modes(resources.get());
    for (int i = 0; i < xcb_randr_get_screen_resources_current_modes_length(resources.get()); ++i)
        if (modes[i].width == width && modes[i].height == height) mode = modes[i].id;
    if (mode == XCB_NONE) {
        const std::string name = std::to_string(width) + "x" + std::to_string(height);
        xcb_randr_mode_info_t info{};
        info.width = static_cast<std::uint16_t>(width);
        info.height = static_cast<std::uint16_t>(height);
        info.hsync_start = info.hsync_end = info.htotal = info.width;
        info.vsync_start = info.vsync_end = info.vtotal = info.height;
        info.dot_clock = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 60;
        info.name_len = static_cast<std::uint16_t>(name.size());
        XcbReply<xcb_randr_create_mode_reply_t> made(xcb_randr_create_mode_reply(
            c, xcb_randr_create_mode(c, root, info, static_cast<std::uint32_t>(name.size()), name.data()), nullptr));
        if (!made) return false;
        mode = made->mode;
        XcbReply<xcb_generic_error_t> refused(xcb_request_check(c, xcb_randr_add_output_mode_checked(c, output, mode)));
        if (refused) return false;
    }
    XcbReply<xcb_get_geometry_reply_t> before(xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr));
    if (!before) return false;
    // The root holds the output's mode at every step: as large as both first, its own size last.
    const auto resize = [&](int w, int h) {
        XcbReply<xcb_generic_error_t> refused(xcb_request_check(
            c,
            xcb_randr_set_screen_size_checked(c, root, static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h),
                                              static_cast<std::uint32_t>(w / 4), static_cast<std::uint32_t>(h / 4))));
        return !refused;
    };
    if (!resize(std::max<int>(before->width, width), std::max<int>(before->height, height))) return false;
    XcbReply<xcb_randr_set_crtc_config_reply_t> set(xcb_randr_set_crtc_config_reply(
        c,
        xcb_randr_set_crtc_config(c, crtc, XCB_CURRENT_TIME, resources->config_timestamp, 0, 0, mode,
                                  XCB_RANDR_ROTATION_ROTATE_0, 1, &output),
        nullptr));
    if (!set || set->status != XCB_RANDR_SET_CONFIG_SUCCESS || !resize(width, height)) return false;
    XcbReply<xcb_get_geometry_reply_t> after(xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr));
    return after && after->width == width && after->height == height;
}

void X11TestClient::sync() {
    xcb_connection_t* c = m_connection->get();
    XcbReply<xcb_get_input_focus_reply_t> reply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

std::vector<PixelRect> X11TestClient::inputRegion(xcb_window_t window) {
    xcb_connection_t* c = m_connection->get();
    XcbReply<xcb_shape_get_rectangles_reply_t> shape(
        xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_INPUT), nullptr));
    if (!shape) return {};
    std::vector<PixelRect> rects;
    const xcb_rectangle_t* each = xcb_shape_get_rectangles_rectangles(shape.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(shape.get()); ++i)
        if (each[i].width > 0 && each[i].height > 0)
            rects.push_back({each[i].x, each[i].y, each[i].width, each[i].height});
    return rects;
}

std::vector<PixelPoint> X11TestClient::pressesOn(xcb_window_t window) {
    readEvents();
    std::vector<PixelPoint> points;
    for (const auto& [on, at] : m_presses)
        if (on == window) points.push_back(at);
    return points;
}

xcb_window_t X11TestClient::inputFocus() {
    xcb_connection_t* c = m_connection->get();
    XcbReply<xcb_get_input_focus_reply_t> reply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return reply ? reply->focus : XCB_NONE;
}

void X11TestClient::focus(xcb_window_t window) {
    xcb_set_input_focus(m_connection->get(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    sync();
}

std::uint32_t X11TestClient::pixel(PixelPoint p) {
    const auto one = pixels({p.x, p.y, 1, 1});
    return one.empty() ? 0xFFFFFFFFu : one.front();
}

std::vector<std::uint32_t> X11TestClient::pixels(const PixelRect& area) {
    xcb_connection_t* c = m_connection->get();
    XcbReply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_connection->root(), static_cast<std::int16_t>(area.x),
                      static_cast<std::int16_t>(area.y), static_cast<std::uint16_t>(area.width),
                      static_cast<std::uint16_t>(area.height), 0xFFFFFFFFu),
        nullptr));
    const auto count = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
    // 24-bit depth comes as four bytes a pixel, blue first.
    if (!image || static_cast<std::size_t>(xcb_get_image_data_length(image.get())) < count * 4) return {};
    const auto* data = xcb_get_image_data(image.get());
    std::vector<std::uint32_t> shown(count);
    for (std::size_t i = 0; i < count; ++i)
        shown[i] = static_cast<std::uint32_t>(data[4 * i + 2]) << 16 |
                   static_cast<std::uint32_t>(data[4 * i + 1]) << 8 | data[4 * i];
    return shown;
}

std::string X11TestClient::xdotoolCommand(const std::string& arguments) const {
    return "DISPLAY=" + m_display + " " XDOTOOL " " + arguments;
}

bool X11TestClient::xdotool(const std::string& arguments) {
    return std::system(xdotoolCommand(arguments).c_str()) == 0;
}

}  // namespace nimbril::testing
