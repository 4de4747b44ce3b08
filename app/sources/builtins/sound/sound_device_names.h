#pragma once

#include <string>
#include <string_view>

#include "app/platform/audio/audio_device.h"

namespace nimbril {

// The words and symbols a person sees for an audio device.
namespace SoundDeviceNames {

// The name without a leading owner's possessive ("Ana’s AirPods Pro" → "AirPods Pro"): the
// shortest text from the start up to a straight or typographic apostrophe, an "s" and a space.
std::string withoutOwner(std::string_view name);
// Without the owner; a built-in device named "Mac…" keeps only its last word ("Speakers").
std::string shortName(const AudioDevice& device);
// Without the owner and without a trailing " Microphone".
std::string micName(const AudioDevice& device);
// The symbol name for the device's transport and name.
std::string icon(const AudioDevice& device);

}  // namespace SoundDeviceNames
}  // namespace nimbril
