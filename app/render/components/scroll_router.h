#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nimbril {

// Hands wheel and touchpad scrolling to the application's own scroll areas: the innermost area
// under the pointer that can move takes a gesture and keeps it, momentum included. Wheels
// without phases choose afresh for every event.
class ScrollRouter {
public:
    using WindowId = std::uintptr_t;

    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;

        // Left and top edges are inside, right and bottom ones outside; an empty rect holds nothing.
        bool contains(double px, double py) const;
        double area() const { return width * height; }
    };

    // One scroll area; its identity is what is registered and latched.
    struct Scroller {
        Rect viewport;                   // in its window, origin top left
        std::optional<WindowId> window;  // none until measured: tested against every window
        std::function<bool(double dy)> canScroll = [](double) { return false; };
        std::function<void(double dy)> scroll = [](double) {};  // positive dy moves toward the top
        bool isNative = false;  // moved by its own scroll; the event must not reach the widget too
    };

    enum Phase : unsigned {
        None = 0,
        Began = 1,
        Stationary = 2,
        Changed = 4,
        Ended = 8,
        Cancelled = 16,
        MayBegin = 32,
    };

    struct Event {
        WindowId window = 0;
        double x = 0;
        double y = 0;
        double dy = 0;
        unsigned phase = None;
        unsigned momentumPhase = None;
    };

    void add(const std::shared_ptr<Scroller>& scroller);
    void remove(const std::shared_ptr<Scroller>& scroller);
    bool empty() const { return scrollers_.empty(); }

    // Routes one event; true when it should go on to the widgets, false when it stops here.
    bool route(const Event& event);

private:
    static std::shared_ptr<Scroller> choose(const std::vector<std::shared_ptr<Scroller>>& candidates, double dy);

    std::vector<std::shared_ptr<Scroller>> scrollers_;
    std::weak_ptr<Scroller> latched_;
};

}  // namespace nimbril
