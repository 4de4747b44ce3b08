#pragma once

#include <memory>

#include "app/platform/camera/camera_feed.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// A run without a camera backend: every feed's start answers, on the next turn, that nothing runs.
class NoCameras final : public Cameras {
public:
    explicit NoCameras(Scheduler& scheduler) : m_scheduler(scheduler) {}

    CameraAccess access() const override { return CameraAccess::authorized; }
    void requestAccess(std::function<void(bool granted)> done) override {
        m_scheduler.schedule(0, [done = std::move(done)] { done(true); });
    }
    std::shared_ptr<CameraFeed> makeFeed() override { return std::make_shared<Feed>(m_scheduler); }

private:
    class Feed final : public CameraFeed {
    public:
        explicit Feed(Scheduler& scheduler) : m_scheduler(scheduler) {}
        void start(Started done) override {
            m_scheduler.schedule(0, [done = std::move(done)] { done(false); });
        }
        void stop() override {}

    private:
        Scheduler& m_scheduler;
    };

    Scheduler& m_scheduler;
};

}  // namespace nimbril
