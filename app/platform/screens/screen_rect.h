#pragma once

namespace nimbril {

// Lengths in points. Screen rectangles are in the desktop's global coordinates, y growing
// downward from the top left, as Qt and X11 measure them; nothing downstream converts.
struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    double midX() const { return x + width / 2; }
    Size size() const { return {width, height}; }
    // Edges included, so a pointer resting on the border counts as on it.
    bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
    // `by` added on every side (negative shrinks).
    Rect grown(double by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace nimbril
