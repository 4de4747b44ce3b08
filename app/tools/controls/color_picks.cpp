#include "app/tools/controls/color_picks.h"

#include <algorithm>

#include "app/model/unicode_text.h"
#include "app/tools/kit/color_format.h"

namespace nimbril {

void ColorPicks::replace(std::vector<std::string> recent) {
    m_recent = std::move(recent);
    if (m_recent.size() > limit) {
        m_recent.resize(limit);
    }
}

void ColorPicks::add(const std::string& text) {
    const std::string folded = lowercased(text);
    std::erase_if(m_recent, [&](const std::string& entry) { return lowercased(entry) == folded; });
    m_recent.insert(m_recent.begin(), text);
    if (m_recent.size() > limit) {
        m_recent.resize(limit);
    }
}

std::vector<std::string> ColorPicks::shown(const std::string& current) const {
    std::vector<std::string> shown;
    for (const auto& entry : m_recent) {
        if (shown.size() == shownLimit) {
            break;
        }
        if (entry != current) {
            shown.push_back(entry);
        }
    }
    return shown;
}

std::string ColorPicks::pickText(const RGBColor& color) {
    return color.isInSRGB() ? color.hex() : ColorFormats::string(ColorFormat::displayP3, color);
}

}  // namespace nimbril
