#pragma once
// A file drag as a person makes it on the test's X server: the server's pointer holds the button
// down (through xdotool) while a drag source of the test's own carries the files over XDND.

#include "tests/platform/x11/x11_test_client.h"
#include "tests/platform/x11/xdnd_drag_source.h"

#include <string>
#include <utility>
#include <vector>

namespace nimbril::testing {

struct HeldFileDrag {
    HeldFileDrag(const std::string& display, std::vector<std::string> uris)
        : pointer(display), source(display, std::move(uris)) {}

    bool connected() const { return pointer.connected() && source.connected(); }
    // The pointer goes to this point of the root and its button goes down and stays down.
    bool press(int x, int y) {
        return pointer.xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1");
    }
    // The drag goes up column `x` from `fromY` in steps of `step` pixels and ends on `toY`.
    void moveUp(int x, int fromY, int toY, int step) {
        for (int y = fromY; y > toY; y -= step) source.moveTo(x, y);
        source.moveTo(x, toY);
    }
    // The pointer follows the drag to this point, its button still down.
    bool pointerTo(int x, int y) { return pointer.xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y)); }

    X11TestClient pointer;
    XdndDragSource source;
};

}  // namespace nimbril::testing
