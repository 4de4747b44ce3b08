#pragma once

#include <optional>
#include <string>

#include "app/platform/camera/camera_feed.h"

namespace nimbril {

// What the mirror shows instead of the picture: a sentence and maybe one button.
struct MirrorMessage {
    enum class Button { none, tryAgain, allowCamera };

    std::string text;
    Button button = Button::none;

    // The button's title; empty for none.
    std::string buttonTitle() const;

    friend bool operator==(const MirrorMessage&, const MirrorMessage&) = default;
};

// None while the live picture shows: access granted, no failure, a live notch. Otherwise the
// first row that holds: failed, not yet asked, managed by an administrator, off. A desktop
// without a settings pane for the camera offers no button to open one.
std::optional<MirrorMessage> mirrorMessage(CameraAccess access, bool failed, bool isStaticRender);

}  // namespace nimbril
