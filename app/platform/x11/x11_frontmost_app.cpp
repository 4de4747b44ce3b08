#include "app/platform/x11/x11_frontmost_app.h"

#include "app/platform/x11/window_class_name.h"
#include "app/platform/x11/xcb_connection.h"

namespace nimbril {

X11FrontmostApp::X11FrontmostApp(std::unique_ptr<XcbConnection> connection,
                                 std::vector<std::filesystem::path> dataFolders, BackgroundWork& background)
    : m_connection(std::move(connection)), m_names(std::move(dataFolders), background) {}

X11FrontmostApp::~X11FrontmostApp() = default;

void X11FrontmostApp::name(Named named) const {
    const auto wmClass = activeWindowClass();
    if (!wmClass) {
        named(std::nullopt);
        return;
    }
    m_names.name(*wmClass, std::move(named));
}

std::optional<std::string> X11FrontmostApp::activeWindowClass() const {
    if (m_connection->hasError()) return std::nullopt;
    const auto window =
        m_connection->cardinal(m_connection->root(), m_connection->atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (!window || *window == XCB_WINDOW_NONE) return std::nullopt;
    xcb_connection_t* c = m_connection->get();
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, *window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!reply) return std::nullopt;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return windowClassOf(std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))));
}

}  // namespace nimbril
