#pragma once
// A connection of our own to the X server, beside Qt's: what it selects on the root never
// changes what Qt selected.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/base/result.h"

namespace nimbril {

struct X11Error {
    std::string reason;
    std::string description() const { return "The X server could not be used: " + reason + "."; }
};

// Replies and events of xcb are malloc'ed.
struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

class XcbConnection {
public:
    // `display` as in DISPLAY; none for the environment's.
    static Result<std::unique_ptr<XcbConnection>, X11Error> open(const std::optional<std::string>& display = {});
    ~XcbConnection();
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    // The display it was opened on, as DISPLAY names it; none for the environment's.
    const std::optional<std::string>& displayName() const { return m_displayName; }
    bool hasError() const { return xcb_connection_has_error(m_connection) != 0; }
    // Interned once; XCB_ATOM_NONE when the server refuses.
    xcb_atom_t atom(const std::string& name);

    // A 32-bit property as values; none when the window does not have it.
    std::optional<std::vector<std::uint32_t>> cardinals(xcb_window_t window, xcb_atom_t property,
                                                        xcb_atom_t type = XCB_ATOM_ANY);
    // The first value of a 32-bit property.
    std::optional<std::uint32_t> cardinal(xcb_window_t window, xcb_atom_t property, xcb_atom_t type = XCB_ATOM_ANY);
    // The key that types a symbol, unshifted or shifted; 0 when no key has it.
    std::uint8_t keycodeOf(std::uint32_t keysym);

private:
    XcbConnection(xcb_connection_t* connection, xcb_window_t root, std::optional<std::string> displayName)
        : m_connection(connection), m_root(root), m_displayName(std::move(displayName)) {}
    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    std::optional<std::string> m_displayName;
    std::map<std::string, xcb_atom_t> m_atoms;
};

// Whether the window belongs to this process, by the pid it carries.
bool isOwnWindow(XcbConnection& connection, xcb_window_t window);

}  // namespace nimbril
