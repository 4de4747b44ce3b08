#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "app/platform/pasteboard/selection_bytes.h"
#include "app/platform/x11/xcb_connection.h"

namespace nimbril {

// Reads another program's text on the clipboard or the primary selection as the bytes it offers
// as UTF-8, over a connection of our own: Qt's own reading of a text changes it (it drops a byte
// order mark at its start). Main thread; it waits for the program that owns the selection, as
// any paste does, but no longer than its time-out.
class X11SelectionText {
public:
    explicit X11SelectionText(std::unique_ptr<XcbConnection> connection);
    ~X11SelectionText();
    X11SelectionText(const X11SelectionText&) = delete;
    X11SelectionText& operator=(const X11SelectionText&) = delete;

    // The UTF-8 bytes of the selection (`primary`) or the clipboard, or why there are none: no
    // program owns it, it offers no UTF-8 text, it does not answer within `timeout` (a transfer in
    // parts included), or its text is longer than `limit`.
    SelectionBytes read(bool primary, std::chrono::milliseconds timeout, std::size_t limit);

private:
    std::unique_ptr<XcbConnection> m_connection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};

}  // namespace nimbril
