#pragma once
// The drag proxy on X11: an InputOnly, XdndAware window of our own connection that answers the
// XDND messages of a drag over it itself. It asks the source for the drag's address list once per
// drag, and always answers that it takes no drop.

#include "app/platform/x11/drag_proxy.h"
#include "app/platform/x11/xcb_connection.h"

#include <memory>

class QSocketNotifier;

namespace nimbril {

class XdndProxyWindow final : public DragProxy {
public:
    explicit XdndProxyWindow(std::unique_ptr<XcbConnection> connection);
    ~XdndProxyWindow() override;

    void show(const PixelRect& area, std::uint32_t above) override;
    void hide() override;
    bool isShown() const override { return m_shown; }

private:
    void readEvents();
    void handle(const xcb_generic_event_t& event);
    void reply(xcb_window_t source, const char* message, std::uint32_t l1);
    void readList();

    std::unique_ptr<XcbConnection> m_connection;
    xcb_window_t m_window = XCB_NONE;
    bool m_shown = false;
    // The drag over the proxy now: its source, where it is, and its list once read.
    xcb_window_t m_source = XCB_NONE;
    PixelPoint m_at;
    bool m_asked = false;
    bool m_heard = false;
    std::vector<std::string> m_items;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

class XdndProxyWindows final : public DragProxies {
public:
    std::unique_ptr<DragProxy> make() override;
};

}  // namespace nimbril
