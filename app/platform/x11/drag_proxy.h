#pragma once
// A window of no look that takes drags beside one of ours: XDND sources look for a target by the
// input shape under the pointer, and the notch's shape is smaller than the area where a drag
// should find it. It is there only while a drag is underway, since it takes clicks too.

#include "app/base/wired.h"
#include "app/platform/x11/pixel_geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nimbril {

class DragProxy {
public:
    virtual ~DragProxy() = default;
    // Covers `area`, just under the window `above` in the stacking order.
    virtual void show(const PixelRect& area, std::uint32_t above) = 0;
    virtual void hide() = 0;
    virtual bool isShown() const = 0;

    // A drag is over the proxy at this root point with these lines of its address list (once the
    // source told them); the proxy refuses the drop itself.
    Wired<void(PixelPoint, const std::vector<std::string>&)> onDragOver{"DragProxy::onDragOver"};
    // The drag left the proxy, or was dropped on it.
    Wired<void()> onDragLeave{"DragProxy::onDragLeave"};
};

// Makes one proxy per window that needs one.
class DragProxies {
public:
    virtual ~DragProxies() = default;
    // None when the server cannot be reached.
    virtual std::unique_ptr<DragProxy> make() = 0;
};

}  // namespace nimbril
