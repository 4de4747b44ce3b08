#pragma once

namespace nimbril {

// The onboarding's four sounds, in the order they first play.
enum class FirstRunSoundMoment { wake, hatch, tick, done };

}  // namespace nimbril
