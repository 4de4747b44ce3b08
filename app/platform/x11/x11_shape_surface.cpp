#include "app/platform/x11/x11_shape_surface.h"

#include "app/platform/x11/qt_xcb_connection.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace nimbril {

namespace {

std::int16_t toCoordinate(int value) {
    return static_cast<std::int16_t>(
        std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::uint16_t toLength(int value) {
    return static_cast<std::uint16_t>(std::clamp<int>(value, 0, std::numeric_limits<std::uint16_t>::max()));
}

}  // namespace

void X11ShapeSurface::setBounding(const PixelRegion& region) { write(XCB_SHAPE_SK_BOUNDING, region); }

void X11ShapeSurface::setInput(const PixelRegion& region) { write(XCB_SHAPE_SK_INPUT, region); }

X11ShapeSurface::~X11ShapeSurface() {
    if (xcb_connection_t* c = qtXcbConnection(); c && m_ownerAsked) xcb_discard_reply(c, *m_ownerAsked);
}

bool X11ShapeSurface::composited() const {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return false;
    // A compositor owns the selection of the screen it draws.
    if (m_compositorSelection == XCB_ATOM_NONE) {
        static constexpr char kName[] = "_NET_WM_CM_S0";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof(kName) - 1, kName), nullptr);
        if (!atom) return false;
        m_compositorSelection = atom->atom;
        std::free(atom);
    }
    const auto ask = [&] { return xcb_get_selection_owner(c, m_compositorSelection); };
    const auto take = [this](xcb_get_selection_owner_reply_t* owner) {
        m_owned = owner && owner->owner != XCB_NONE;
        std::free(owner);
    };
    if (!m_owned) {
        // The first answer is waited for.
        take(xcb_get_selection_owner_reply(c, ask(), nullptr));
    } else if (void* reply = nullptr; m_ownerAsked) {
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(c, *m_ownerAsked, &reply, &error)) {
            std::free(error);
            take(static_cast<xcb_get_selection_owner_reply_t*>(reply));
            m_ownerAsked.reset();
        }
    }
    // Asked again each time: a compositor may start or stop at any time.
    if (!m_ownerAsked) m_ownerAsked = ask().sequence;
    return *m_owned;
}

void X11ShapeSurface::write(int kind, const PixelRegion& region) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(region.size());
    for (const auto& rect : region)
        if (!rect.isEmpty())
            rectangles.push_back(
                {toCoordinate(rect.x), toCoordinate(rect.y), toLength(rect.width), toLength(rect.height)});
    const auto window = static_cast<xcb_window_t>(m_window.winId());
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, static_cast<xcb_shape_kind_t>(kind), XCB_CLIP_ORDERING_UNSORTED, window,
                         0, 0, static_cast<std::uint32_t>(rectangles.size()), rectangles.data());
    if (m_sendsAtOnce) xcb_flush(c);
}

}  // namespace nimbril
