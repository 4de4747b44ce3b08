#pragma once
// The shapes of one of our Qt windows, written through Qt's own connection to the server.

#include "app/platform/x11/shape_surface.h"

#include <cstdint>
#include <optional>

class QWindow;

namespace nimbril {

class X11ShapeSurface final : public ShapeSurface {
public:
    // Unless `sendsAtOnce`, a shape waits in the connection for what Qt sends next (a frame's
    // pixels, or whatever it sends at the event loop's next turn), so it reaches the server with
    // them rather than ahead of them.
    explicit X11ShapeSurface(QWindow& window, bool sendsAtOnce = true) : m_window(window), m_sendsAtOnce(sendsAtOnce) {}
    ~X11ShapeSurface() override;
    X11ShapeSurface(const X11ShapeSurface&) = delete;
    X11ShapeSurface& operator=(const X11ShapeSurface&) = delete;
    void setBounding(const PixelRegion& region) override;
    void setInput(const PixelRegion& region) override;
    bool composited() const override;

private:
    void write(int kind, const PixelRegion& region);
    QWindow& m_window;
    bool m_sendsAtOnce;
    // The compositor's selection, once named.
    mutable std::uint32_t m_compositorSelection = 0;
    // Whether the compositor's selection has an owner is asked ahead: the answer to one call is
    // taken at the next, so a shape written on every frame waits for no round trip to the
    // server, and a compositor that starts or stops is seen a call late. The request asked and
    // not yet taken, and what the last answer said.
    mutable std::optional<unsigned int> m_ownerAsked;
    mutable std::optional<bool> m_owned;
};

}  // namespace nimbril
