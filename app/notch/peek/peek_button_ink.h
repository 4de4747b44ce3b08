#pragma once

#include "app/model/icon_tint.h"

namespace nimbril {

// The word colour on a peek button filled with a tint: black on the light tints, white on the
// deep ones.
enum class PeekInk { black, white };

PeekInk peekButtonInk(IconTint tint);

}  // namespace nimbril
