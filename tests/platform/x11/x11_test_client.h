#pragma once
// A small X client of the test's own, on its own connection: it maps windows, sets the window
// manager's hints a window manager would set, watches clicks and reads pixels.

#include "app/platform/x11/pixel_geometry.h"
#include "app/platform/x11/xcb_connection.h"

#include <memory>
#include <string>
#include <vector>

namespace nimbril::testing {

class X11TestClient {
public:
    explicit X11TestClient(const std::string& display);
    XcbConnection& connection() { return *m_connection; }
    bool connected() const { return m_connection != nullptr; }

    // A top-level window, not mapped yet, filled with `background` (0xRRGGBB), reporting clicks;
    // placed by the test itself rather than a window manager when `overrideRedirect` is set, as
    // screen lockers and menus are.
    xcb_window_t makeWindow(const PixelRect& frame, std::uint32_t background = 0, bool overrideRedirect = false);
    // What the root shows where no window lies (0xRRGGBB), as a desktop's wallpaper.
    void setRootBackground(std::uint32_t colour);
    // To the top of the root's windows.
    void raise(xcb_window_t window);
    // The root's windows, bottom to top.
    std::vector<xcb_window_t> stackingOrder();
    // From now on, counts the root's windows being restacked or moved.
    void watchRestacks();
    // How often `window` was restacked or moved since watchRestacks.
    int restacksOf(xcb_window_t window);
    // From now on, counts the windows made on the root, by any program.
    void watchWindowsMade();
    // How many were made since watchWindowsMade.
    int windowsMade();
    void map(xcb_window_t window);
    void unmap(xcb_window_t window);
    void setProperty(xcb_window_t window, const std::string& name, xcb_atom_t type,
                     const std::vector<std::uint32_t>& values);
    void setFullScreen(xcb_window_t window);
    // The server's first RandR output.
    std::uint32_t firstOutput();
    // Defines a RandR monitor, as a desktop does to split or join what the outputs show.
    void setMonitor(const std::string& name, const PixelRect& frame, const std::vector<std::uint32_t>& outputs,
                    bool primary = false);
    // Removes a monitor that setMonitor defined; nothing when there is none of that name.
    void deleteMonitor(const std::string& name);
    // Shows the first output in a mode of `width` × `height` (made when the server has none) and
    // sizes the root to it, as a desktop's display settings do; no larger than the server's first
    // size. Whether the root took that size.
    bool setScreenSize(int width, int height);
    // Waits until the server has done everything asked so far.
    void sync();

    // Where `window` takes the pointer (its input shape), in its own pixels; empty for nowhere.
    std::vector<PixelRect> inputRegion(xcb_window_t window);
    // The clicks (button presses) that reached `window` so far, where they landed in it.
    std::vector<PixelPoint> pressesOn(xcb_window_t window);
    xcb_window_t inputFocus();
    void focus(xcb_window_t window);
    // What the screen shows at `p`, as 0xRRGGBB.
    std::uint32_t pixel(PixelPoint p);
    // What the screen shows in `area`, row by row, as 0xRRGGBB; empty when the server refuses.
    std::vector<std::uint32_t> pixels(const PixelRect& area);
    // Runs xdotool against this display; whether it succeeded.
    bool xdotool(const std::string& arguments);
    // The shell command that runs xdotool against this display, for a test that runs it beside
    // its own event loop.
    std::string xdotoolCommand(const std::string& arguments) const;

private:
    // Reads every event that arrived, keeping the presses, restacks and windows made.
    void readEvents();
    // Hears of the root's children from now on.
    void watchRoot();

    std::string m_display;
    std::unique_ptr<XcbConnection> m_connection;
    std::vector<std::pair<xcb_window_t, PixelPoint>> m_presses;
    std::vector<xcb_window_t> m_restacked;
    int m_made = 0;
};

}  // namespace nimbril::testing
