#include "app/tools/calls/mirror_message.h"

namespace nimbril {

std::string MirrorMessage::buttonTitle() const {
    switch (button) {
        case Button::tryAgain:
            return "Try Again";
        case Button::allowCamera:
            return "Allow Camera";
        case Button::none:
            break;
    }
    return {};
}

std::optional<MirrorMessage> mirrorMessage(CameraAccess access, bool failed, bool isStaticRender) {
    using B = MirrorMessage::Button;
    if (failed) return MirrorMessage{"The camera didn’t start. Another app may be using it.", B::tryAgain};
    switch (access) {
        case CameraAccess::notDetermined:
            return MirrorMessage{"See yourself as the call will, before it starts.", B::allowCamera};
        case CameraAccess::restricted:
            return MirrorMessage{"This computer’s administrator manages camera access.", B::none};
        case CameraAccess::denied:
            return MirrorMessage{"Camera access is off for Nimbril.", B::none};
        case CameraAccess::authorized:
            break;
    }
    if (isStaticRender) return MirrorMessage{"Camera access is off for Nimbril.", B::none};
    return std::nullopt;
}

}  // namespace nimbril
