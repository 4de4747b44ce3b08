#pragma once

#include <functional>
#include <memory>

namespace nimbril {

// Whether this person may use the camera. Linux desktops ask nobody: their backend reads
// `authorized`; the other answers come only from a stand-in.
enum class CameraAccess { notDetermined, restricted, denied, authorized };

// One capture of the computer's camera. Starting and stopping run in the order they were asked
// for, so a stop asked while the start is still under way takes effect after it. A feed never
// stops by itself: only `stop()` ends the capture. Made and driven on the main thread.
class CameraFeed {
public:
    using Started = std::function<void(bool running)>;

    virtual ~CameraFeed() = default;
    // Returns at once; `done` runs exactly once, later, on the main thread, with whether the
    // capture runs.
    virtual void start(Started done) = 0;
    // Returns at once.
    virtual void stop() = 0;
};

// The computer's cameras: who may use them, and a new feed on the front-facing one.
class Cameras {
public:
    virtual ~Cameras() = default;
    virtual CameraAccess access() const = 0;
    // Asks the person; `done` runs once, later, on the main thread, with the answer.
    virtual void requestAccess(std::function<void(bool granted)> done) = 0;
    // A new capture of its own, not started; two feeds never share one.
    virtual std::shared_ptr<CameraFeed> makeFeed() = 0;
};

}  // namespace nimbril
