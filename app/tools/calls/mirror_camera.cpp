#include "app/tools/calls/mirror_camera.h"

namespace nimbril {

MirrorCamera::MirrorCamera(Cameras& cameras) : m_cameras(cameras) {}

MirrorCamera::~MirrorCamera() {
    if (m_feed) m_feed->stop();
}

void MirrorCamera::start() {
    const bool wasFailed = m_failed;
    m_failed = false;
    if (m_feed) {
        if (wasFailed) changed();
        return;
    }
    std::shared_ptr<CameraFeed> feed = m_cameras.makeFeed();
    m_feed = feed;
    changed();
    // The answer knows its feed, so a late one can tell it was replaced; it holds the feed weakly,
    // as the feed keeps the answer until it is given.
    feed->start(
        [weak = std::weak_ptr<MirrorCamera*>(m_self), weakFeed = std::weak_ptr<CameraFeed>(feed)](bool running) {
            const auto self = weak.lock();
            const std::shared_ptr<CameraFeed> answered = weakFeed.lock();
            if (self && answered) (*self)->startFinished(answered, running);
        });
}

void MirrorCamera::startFinished(const std::shared_ptr<CameraFeed>& feed, bool running) {
    if (m_feed != feed || running) return;
    feed->stop();
    m_feed.reset();
    m_failed = true;
    changed();
}

void MirrorCamera::release() {
    if (!m_feed) return;
    // The feed's own order puts this stop after a start still under way.
    std::shared_ptr<CameraFeed> feed = std::move(m_feed);
    m_feed.reset();
    feed->stop();
    changed();
}

}  // namespace nimbril
