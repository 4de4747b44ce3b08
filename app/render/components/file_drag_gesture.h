#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace nimbril {

// When a press on held files becomes a drag out of the notch, and when it is a click that
// shows them in the file manager. Points are in the window's coordinates, y downward.
class FileDragGesture {
public:
    struct Point {
        double x = 0;
        double y = 0;
    };
    struct Frame {
        double x, y, width, height;
    };

    // More travel than this from the press starts a drag; this much or less is still a click.
    static constexpr double kThreshold = 3;
    static constexpr double kIconSide = 32;
    static constexpr double kIconStep = 5;

    void press(Point at) { m_pressedAt = at; }
    // True exactly once, when the pointer has travelled far enough and there is something to drag.
    bool moveTo(Point at, bool hasFiles);
    // True when the press ends without having turned into a drag: the files are to be shown.
    bool release();
    bool isPressed() const { return m_pressedAt.has_value(); }

    // The dragged icons around the pointer: centred on it and fanned right and down, one per file.
    static std::vector<Frame> iconFrames(Point pointer, std::size_t files);

private:
    std::optional<Point> m_pressedAt;
};

}  // namespace nimbril
