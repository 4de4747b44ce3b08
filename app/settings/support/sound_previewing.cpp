#include "app/settings/support/sound_previewing.h"

#include "app/shell/sound_player.h"

namespace nimbril {

void PlayerSoundPreview::playPreview() { m_player.playPreview(); }

}  // namespace nimbril
