#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "app/platform/camera/camera_feed.h"

namespace nimbril {

// A feed whose start answers only when the test says so.
class ScriptedCameraFeed final : public CameraFeed {
public:
    int starts = 0;
    int stops = 0;

    void start(Started done) override {
        ++starts;
        m_pending.push_back(std::move(done));
    }
    void stop() override {
        ++stops;
        m_running = false;
    }

    bool hasPendingStart() const { return !m_pending.empty(); }
    // Answers the oldest start; a stop asked before it still wins, as the stop runs after it.
    bool finishStart(bool running) {
        if (m_pending.empty()) return false;
        Started done = std::move(m_pending.front());
        m_pending.pop_front();
        m_running = running && stops == 0;
        done(running);
        return true;
    }
    // The camera is in use: a capture runs, or a start is under way that no stop followed.
    bool holdsCamera() const { return m_running || (!m_pending.empty() && stops == 0); }

private:
    std::deque<Started> m_pending;
    bool m_running = false;
};

// Cameras for tests: a settable access answer, access requests answered on cue, and every feed
// made, in order.
class ScriptedCameras final : public Cameras {
public:
    CameraAccess accessNow = CameraAccess::authorized;
    std::vector<std::shared_ptr<ScriptedCameraFeed>> feeds;
    std::vector<std::function<void(bool)>> accessRequests;

    CameraAccess access() const override { return accessNow; }
    void requestAccess(std::function<void(bool granted)> done) override { accessRequests.push_back(std::move(done)); }
    std::shared_ptr<CameraFeed> makeFeed() override {
        feeds.push_back(std::make_shared<ScriptedCameraFeed>());
        return feeds.back();
    }

    // Whether any feed still holds the camera.
    bool cameraInUse() const {
        return std::any_of(feeds.begin(), feeds.end(), [](const auto& feed) { return feed->holdsCamera(); });
    }
};

}  // namespace nimbril
