#include "app/render/components/file_drag_gesture.h"

#include <cmath>

namespace nimbril {

bool FileDragGesture::moveTo(Point at, bool hasFiles) {
    if (!m_pressedAt || !hasFiles) return false;
    if (std::hypot(at.x - m_pressedAt->x, at.y - m_pressedAt->y) <= kThreshold) return false;
    m_pressedAt.reset();
    return true;
}

bool FileDragGesture::release() {
    const bool click = m_pressedAt.has_value();
    m_pressedAt.reset();
    return click;
}

std::vector<FileDragGesture::Frame> FileDragGesture::iconFrames(Point pointer, std::size_t files) {
    std::vector<Frame> frames;
    frames.reserve(files);
    for (std::size_t i = 0; i < files; ++i) {
        const double step = kIconStep * double(i);
        frames.push_back({pointer.x - kIconSide / 2 + step, pointer.y - kIconSide / 2 + step, kIconSide, kIconSide});
    }
    return frames;
}

}  // namespace nimbril
