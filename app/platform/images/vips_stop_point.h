#pragma once

// How a libvips computation is stopped partway without taking the process down.
//
// libvips 8.14 aborts the process when a computation on several workers ends in an error at the
// wrong moment: the thread that waits for the workers marks the run finished while a worker,
// already past its own look at that mark, takes its next tile and asserts that the run is not
// finished. Killing an image is such an error, and a stop comes while the workers are busy. So a
// stop never fails the computation: from the stop point on, the tiles come out black without
// reading what lies below, the computation ends quickly and in good order, and the caller throws
// its result away.

#include <memory>

#include <vips/vips.h>

namespace nimbril {

class VipsStopPoint {
public:
    // A stop point over `image`, for the computation built on `image()`. Null when libvips cannot
    // make it, its reason left in vips's error buffer.
    static std::unique_ptr<VipsStopPoint> over(VipsImage* image);
    ~VipsStopPoint();
    VipsStopPoint(const VipsStopPoint&) = delete;
    VipsStopPoint& operator=(const VipsStopPoint&) = delete;

    // The image to build on: the one given, tile for tile, until stopped.
    VipsImage* image() const { return m_image; }
    // Callable from any thread; every tile asked from here on is black.
    void stop() const;
    bool stopped() const;

    // What the image keeps: the image below and whether it was stopped.
    struct Mark;

private:
    VipsStopPoint(VipsImage* image, const Mark* mark) : m_image(image), m_mark(mark) {}
    VipsImage* m_image;
    // Owned by the image, which a computation may keep after this is gone.
    const Mark* m_mark;
};

}  // namespace nimbril
