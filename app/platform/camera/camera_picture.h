#pragma once

class QObject;

namespace nimbril {

// A feed whose live picture a view can show: the Qt backend's QMediaCaptureSession, which a
// VideoOutput binds to. Handed as a plain QObject, so the views reach the session through its
// properties and the program links no Qt Multimedia of its own.
class CameraPicture {
public:
    virtual ~CameraPicture() = default;
    // The session of this feed's capture; it lives as long as the feed.
    virtual QObject* captureSession() = 0;
};

}  // namespace nimbril
