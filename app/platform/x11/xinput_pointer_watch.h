#pragma once
// The pointer from XInput2's raw events on the root, read over a connection of our own whenever its
// socket has data. Raw events reach us whichever window the pointer is over; Qt's own events for
// our windows are not used for moves, so each move arrives once.

#include "app/platform/x11/move_filter.h"
#include "app/platform/x11/pointer_watch.h"
#include "app/platform/x11/xcb_connection.h"

#include <memory>

class QSocketNotifier;

namespace nimbril {

class XInputPointerWatch final : public PointerWatch {
public:
    // Fails when the server has no XInput 2.
    static Result<std::unique_ptr<XInputPointerWatch>, X11Error> start(std::unique_ptr<XcbConnection> connection);
    ~XInputPointerWatch() override;

    std::optional<PixelPoint> location() override;
    void catchUp() override;

private:
    XInputPointerWatch(std::unique_ptr<XcbConnection> connection, std::uint8_t opcode);
    void readEvents();

    std::unique_ptr<XcbConnection> m_connection;
    std::uint8_t m_opcode;
    std::unique_ptr<QSocketNotifier> m_notifier;
    MoveFilter m_moves;
};

}  // namespace nimbril
