#pragma once

#include <string>
#include <vector>

#include "app/tools/kit/rgb_color.h"

namespace nimbril {

// The colours most recently taken from the screen, newest first, at most 8, for every colour
// field of the run. Kept in memory only.
class ColorPicks {
public:
    static constexpr std::size_t limit = 8;
    static constexpr std::size_t shownLimit = 5;

    const std::vector<std::string>& recent() const { return m_recent; }
    void replace(std::vector<std::string> recent);
    // To the front; an entry equal but for letter case goes.
    void add(const std::string& text);
    // The first five entries that differ from the field's current text (exactly).
    std::vector<std::string> shown(const std::string& current) const;

    // The text a sampled colour is written as: upper-case hex inside sRGB (within half an 8-bit
    // step), else a display-p3 colour function.
    static std::string pickText(const RGBColor& color);

private:
    std::vector<std::string> m_recent;
};

}  // namespace nimbril
