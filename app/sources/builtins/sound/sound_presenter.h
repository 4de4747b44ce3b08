#pragma once

#include "app/sources/builtins/sound/sound_snapshot.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

// The "mic" and "output" cards of a snapshot; pure functions.
namespace SoundPresenter {

ShownVesk mic(const SoundSnapshot& snapshot);
ShownVesk output(const SoundSnapshot& snapshot);

}  // namespace SoundPresenter
}  // namespace nimbril
