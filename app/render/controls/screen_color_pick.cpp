#include "app/render/controls/screen_color_pick.h"

#include "app/platform/screen_color/screen_color_sampler.h"
#include "app/tools/controls/color_picks.h"

namespace nimbril {

ScreenColorPick::ScreenColorPick(ScreenColorSampler* sampler, ColorPicks& picks, Hooks hooks)
    : m_sampler(sampler), m_picks(picks), m_hooks(std::move(hooks)) {}

bool ScreenColorPick::canPick() const { return m_sampler && m_sampler->isAvailable(); }

bool ScreenColorPick::pick(std::function<void(const std::string& text)> picked) {
    if (m_picking || !canPick()) return false;
    m_picking = true;
    m_hooks.begin();
    m_sampler->pick(
        [this, alive = std::weak_ptr<int>(m_alive), picked = std::move(picked)](std::optional<SampledColor> color) {
            if (alive.expired()) return;
            m_picking = false;
            if (m_hooks.stepAside) m_hooks.stepAside(false);
            if (m_hooks.releaseActivation) m_hooks.releaseActivation();
            if (!color) return;
            const std::string text = ColorPicks::pickText({color->red, color->green, color->blue, color->alpha});
            m_picks.add(text);
            if (picked) picked(text);
        });
    return true;
}

}  // namespace nimbril
