#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/render/controls/modal_hooks.h"

namespace nimbril {

class ColorPicks;
class ScreenColorSampler;

// One eyedropper pick of a colour field: while the desktop's picker is up the application holds
// its activation and the notch steps aside; both come back whatever the answer. A taken colour
// becomes the field's text and the newest recent pick; a cancelled pick changes nothing. One pick
// at a time. Main thread.
class ScreenColorPick {
public:
    using Hooks = ModalHooks;

    // Without a sampler, or where it is not available, there is no eyedropper.
    ScreenColorPick(ScreenColorSampler* sampler, ColorPicks& picks, Hooks hooks);

    bool canPick() const;
    bool isPicking() const { return m_picking; }
    // `picked` gets the colour's text, only when one was taken; false when no pick started.
    bool pick(std::function<void(const std::string& text)> picked);

private:
    ScreenColorSampler* m_sampler;
    ColorPicks& m_picks;
    Hooks m_hooks;
    bool m_picking = false;
    // A picker answering after this pick's owner is gone finds nothing to change.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};

}  // namespace nimbril
