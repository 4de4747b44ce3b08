#include "app/tools/colors/color_pairs.h"

#include "app/tools/kit/color_format.h"
#include "app/tools/kit/css_named_colors.h"

namespace nimbril {

std::vector<ToolPair> colorPairs(const RGBColor& color) {
    std::vector<ToolPair> rows;
    for (ColorFormat format : ColorFormats::all)
        rows.push_back({std::string(ColorFormats::title(format)), ColorFormats::string(format, color)});
    if (color.alpha >= 1 && color.isInSRGB()) {
        const auto& names = CSSNamedColors::reverse();
        if (const auto it = names.find(color.hex()); it != names.end())
            rows.insert(rows.begin() + 1, ToolPair{"CSS name", it->second});
    }
    return rows;
}

}  // namespace nimbril
