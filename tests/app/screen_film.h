#pragma once
// The screen of an X server filmed at 60 frames a second, as a person's eye would take it in: a
// thread of its own, on a connection of its own, reads the server's screen at each sixtieth of a
// second while the test's event loop runs on, so the application draws meanwhile.

#include <QImage>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/platform/x11/pixel_geometry.h"

namespace nimbril::testing {

class ScreenFilm {
public:
    ~ScreenFilm();
    // Starts filming `area` of `display` for `seconds`; true once the first frame is taken, so
    // that what the test does next is on the film.
    bool start(const std::string& display, const PixelRect& area, double seconds);
    // Runs the event loop until the film ends; its frames, in order, one a sixtieth of a second
    // (a frame the server was too slow to give at its time is taken as soon as it can be).
    std::vector<QImage> frames();

private:
    std::thread m_camera;
    std::vector<QImage> m_frames;
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_failed{false};
};

// Keeps `frames` as `name`-NNN.png under NIMBRIL_VIEW_SNAPSHOTS when that is set.
void keepFrames(const std::vector<QImage>& frames, const std::string& name);

}  // namespace nimbril::testing
